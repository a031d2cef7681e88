'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, waitUntil } = require('./helpers');

const CLIENTS = 200;

describe('load on loopback', () => {
  let srv;

  // One region large enough for every client.
  before(async () => {
    srv = await startServer({
      patch: (seed) => {
        seed.regions[0].user.limit = CLIENTS;
        seed.settings.defaultRegionParams.usersLimit = CLIENTS;
      },
    });
  });
  after(() => srv.close());

  it(`${CLIENTS} clients sign in at once, each builds, every push arrives`, { timeout: 90000 }, async () => {
    const started = Date.now();
    const players = await Promise.all(Array.from({ length: CLIENTS }, async (_, i) => {
      const login = `load${i}1990`;
      const password = login + '_MockSigilKey';
      const up = await srv.post('/user/signup', { login, password, name: 'New Corporation' });
      assert.equal(up.status, 'ok', up.error);
      const inn = await srv.post('/user/signin', { login, password, ptoken: null, loginRewardAdmin: false });
      assert.equal(inn.status, 'ok', inn.error);
      return { profile: inn.data, socket: await srv.socket() };
    }));
    const regionId = players[0].profile.regionId;
    assert.ok(players.every((p) => p.profile.regionId === regionId), 'everyone lands in one region');

    const builds = await Promise.all(players.map(async (p, i) => {
      const token = p.profile.token;
      const street = await srv.post('/street/create', { token, regionId, name: p.profile._id, description: 'Street by user with id: ' + p.profile._id, matrix: { x: 1, y: 1000 }, position: { x: i + 1, y: 1 } });
      assert.equal(street.status, 'ok', street.error);
      const build = await srv.post('/build/create', { token, streetId: street.data._id, typeId: 'farm', position: { x: 1, y: 1, angle: 0 }, withStart: true });
      assert.equal(build.status, 'ok', build.error);
      return street.data._id;
    }));
    assert.equal(new Set(builds).size, CLIENTS);

    const newBuilds = (p) => p.socket.on(regionId).filter(([, m]) => m.event === 'newBuild');
    await waitUntil(() => players.every((p) => newBuilds(p).length === CLIENTS), 30000);
    for (const p of players) {
      const ids = new Set(newBuilds(p).map(([, m]) => m.data.buildData._id));
      assert.equal(ids.size, CLIENTS, 'every client saw every new building once');
      const own = newBuilds(p).find(([, m]) => m.data.buildData.owner === p.profile._id);
      assert.ok(own, 'its own building');
      for (const [text] of newBuilds(p)) assert.equal(text, JSON.stringify(JSON.parse(text)));
      await p.socket.waitFor(p.profile._id, (profile) => profile.balance === p.profile.balance - 300, 10000);
    }
    assert.ok(Date.now() - started < 90000);
  });
});
