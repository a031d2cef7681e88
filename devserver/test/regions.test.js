'use strict';
const { describe, it, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('./helpers');

const signUp = (srv, login) => srv.post('/user/signup', { login, password: login + '-pw', name: 'New Corporation' });

describe('region room', () => {
  const servers = [];
  after(() => Promise.all(servers.map((s) => s.close())));

  it('regions hold as many players as the client lists streets and the city has slots', async () => {
    const srv = await startServer();
    servers.push(srv);
    assert.ok(srv.seed.regions.every((r) => r.user.limit === 40));
    assert.equal(srv.seed.settings.defaultRegionParams.usersLimit, 40);
    const street = await srv.player('edge');
    const refused = await srv.post('/street/create', { token: street.token, regionId: street.user.regionId, matrix: { x: 1, y: 1000 }, position: { x: 41, y: 1 } });
    assert.equal(refused.status, 'error');
  });

  it('a new player goes to the first region with room, and none is placed once every region is full', async () => {
    const srv = await startServer({ patch: (seed) => { for (const r of seed.regions) r.user.limit = 2; } });
    servers.push(srv);
    const regions = [];
    for (const login of ['a', 'b', 'c', 'd']) {
      const up = await signUp(srv, login);
      assert.equal(up.status, 'ok', up.error);
      regions.push(Object.values(srv.app.world.state.users).find((u) => u.login === login).regionId);
    }
    const [first, second] = srv.seed.regions.map((r) => r._id);
    assert.deepEqual(regions, [first, first, second, second]);
    const full = await signUp(srv, 'e');
    assert.equal(full.status, 'error');
    assert.match(full.error, /full/);
    const moved = await srv.post('/_control/players', { login: 'f', password: 'pw', regionId: first });
    assert.equal(moved.status, 'error');
    assert.match(moved.error, /full/);
  });
});
