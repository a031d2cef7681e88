'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('./helpers');

// Building and perk actions answer with a status only; what changed reaches the client as pushes.
describe('building and perk actions', () => {
  let srv;
  let sock;
  let a;
  let b;
  const points = new Map();
  const state = () => srv.app.world.state;
  const statusOnly = (reply, label) => {
    assert.deepEqual(Object.keys(reply), ['status', 'timestamp'], `${label}: ${reply.error}`);
    assert.equal(reply.status, 'ok');
  };
  // A building on the next free point of the owner's street.
  const building = (owner, typeId, extra = {}) => {
    const y = (points.get(owner) || 0) + 1;
    points.set(owner, y);
    return srv.control('builds', { owner: owner.user._id, typeId, position: { x: 1, y }, ...extra });
  };
  const pushesOf = (channel) => sock.on(channel).length;

  before(async () => {
    srv = await startServer({ patch: (seed) => { seed.buildTypes.find((t) => t._id === 'farm').buildingTime = 1; } });
    sock = await srv.socket();
    a = await srv.player('actor', { level: 11, balance: 5000 });
    b = await srv.player('other', { level: 11, balance: 5000 });
  });
  after(() => srv.close());

  it('a created building is pushed under construction, then finished, and the profile with the lowered balance', async () => {
    const reply = await srv.post('/build/create', { token: a.token, streetId: a.street._id, typeId: 'farm', position: { x: 1, y: 12, angle: 180 }, withStart: true });
    statusOnly(reply, 'create');
    const [, created] = await sock.waitFor(a.user.regionId, (m) => m.event === 'newBuild' && m.data.buildData.owner === a.user._id);
    const build = created.data.buildData;
    assert.ok(build.building.progress < 100 && build.building.finish > build.building.start);
    await sock.waitFor(a.user._id, (p) => p.balance === 5000 - 300);
    const [, finished] = await sock.waitFor(build._id, (x) => x.building.progress === 100 && x.started, 4000);
    assert.deepEqual(finished.position, { x: 1, y: 12, angle: 180 });
  });

  it('a start is pushed on the building channel and cannot be repeated', async () => {
    const farm = await building(a, 'farm', { started: false });
    statusOnly(await srv.post(`/build/${farm._id}/start`, { token: a.token }), 'start');
    const [, started] = await sock.waitFor(farm._id, (x) => x.started);
    assert.ok(started.perksProduce.positive[0].finish > started.perksProduce.positive[0].start);
    assert.match((await srv.post(`/build/${farm._id}/start`, { token: a.token })).error, /already started/);
    const unfinished = await building(a, 'farm', { built: false });
    assert.match((await srv.post(`/build/${unfinished._id}/start`, { token: a.token })).error, /under construction/);
  });

  it('an alliance pushes both buildings when it is made and when either side breaks it', async () => {
    for (const breakIt of [
      (mill, need) => srv.post(`/build/${mill._id}/perkconnection`, { token: a.token, perkId: need._id, sellerPerkId: null, sellerBuildId: null, remove: true }),
      (mill, need, farm, line) => srv.post(`/build/${farm._id}/connectionremove`, { token: b.token, perkId: line._id }),
    ]) {
      const farm = await building(b, 'farm', { started: false });
      const mill = await building(a, 'mill', { started: false });
      const need = mill.perksProduce.negative[0];
      const line = farm.perksProduce.positive[0];
      statusOnly(await srv.post(`/build/${mill._id}/perkconnection`, { token: a.token, perkId: need._id, sellerPerkId: line._id, sellerBuildId: farm._id, remove: false }), 'link');
      await sock.waitFor(mill._id, (x) => x.perksProduce.negative[0].opponentPerkId === line._id && x.perksProduce.negative[0].opponentBuildId === farm._id);
      await sock.waitFor(farm._id, (x) => x.perksProduce.positive[0].opponentPerkId === need._id && x.perksProduce.positive[0].opponentBuildId === mill._id);
      await sock.waitFor(a.user.regionId, (m) => m.event === 'buildPerkConnection' && m.data.buildId === mill._id && m.data.sellerBuildId === farm._id);

      const [millPushes, farmPushes] = [pushesOf(mill._id), pushesOf(farm._id)];
      statusOnly(await breakIt(mill, need, farm, line), 'unlink');
      const [, unlinkedMill] = await sock.waitFor(mill._id, (x) => !x.perksProduce.negative[0].opponentPerkId);
      assert.equal(unlinkedMill.perksProduce.negative[0].opponentBuildId, undefined);
      await sock.waitFor(farm._id, (x) => !x.perksProduce.positive[0].opponentPerkId);
      assert.ok(pushesOf(mill._id) > millPushes && pushesOf(farm._id) > farmPushes);
      await sock.waitFor(a.user.regionId, (m) => m.event === 'buildPerkConnectionRemove' && m.data.buildId === mill._id);
    }
  });

  it('the onboarding\'s first two buildings: the supplier reaches the bakery\'s channel within 2 s of the alliance', async () => {
    const mill = await building(a, 'b9016364-86ba-4124-9ef8-eea0eb3239ee');
    const bakery = await building(a, '622eb3dd-c69f-4158-9749-b6e6bd2801ad');
    const need = bakery.perksProduce.negative[0];
    const offers = await srv.post('/build/connections', { token: a.token, perkId: need.perkId, regionId: a.user.regionId });
    const offer = offers.data.connections.find((c) => c.buildId === mill._id);
    assert.ok(offer, 'the own mill is offered');
    const linkedAt = Date.now();
    statusOnly(await srv.post(`/build/${bakery._id}/perkconnection`, { token: a.token, perkId: need._id, sellerPerkId: offer._id, sellerBuildId: mill._id, remove: false }), 'link');
    await sock.waitFor(bakery._id, (x) => x.perksProduce.negative[0].opponentBuildId === mill._id, 2000);
    assert.ok(Date.now() - linkedAt <= 2000);
  });

  it('a sale lowers the stock and raises the balance, both pushed', async () => {
    const farm = await building(a, 'farm', { producedCount: 6 });
    const before = state().users[a.user._id].balance;
    statusOnly(await srv.post(`/build/${farm._id}/perksell`, { token: a.token, perkId: farm.perksProduce.positive[0]._id, count: 4 }), 'sell');
    await sock.waitFor(farm._id, (x) => x.perksProduce.positive[0].producedCount === 2);
    await sock.waitFor(a.user._id, (p) => p.balance === before + 4 * 10);
  });

  it('a purchase moves stock and money between the two players, both pushed', async () => {
    const farm = await building(b, 'farm', { producedCount: 5, started: false });
    const mill = await building(a, 'mill', { started: false });
    const [aBefore, bBefore] = [a, b].map((p) => state().users[p.user._id].balance);
    statusOnly(await srv.post(`/build/${mill._id}/perkbuy`, { token: a.token, perkId: mill.perksProduce.negative[0]._id, sellerPerkId: farm.perksProduce.positive[0]._id, sellerBuildId: farm._id, count: 3 }), 'buy');
    await sock.waitFor(mill._id, (x) => x.perksProduce.negative[0].opponentPerkCountBought === 3);
    await sock.waitFor(farm._id, (x) => x.perksProduce.positive[0].producedCount === 2);
    await sock.waitFor(a.user._id, (p) => p.balance === aBefore - 60);
    await sock.waitFor(b.user._id, (p) => p.balance === bBefore + 60);
  });

  it('a custom price within the band is pushed on the building channel', async () => {
    const farm = await building(a, 'farm');
    statusOnly(await srv.post(`/build/${farm._id}/perkprice`, { token: a.token, perkId: farm.perksProduce.positive[0]._id, price: 23 }), 'price');
    await sock.waitFor(farm._id, (x) => x.perksProduce.positive[0].price === 23);
  });

  it('refuses what a sound authority refuses and changes nothing', async () => {
    const poor = await srv.player('poor', { level: 11, balance: 10 });
    const farm = await building(b, 'farm', { producedCount: 20, started: false });
    const mill = await building(a, 'mill', { started: false });
    const poorMill = await srv.control('builds', { owner: poor.user._id, typeId: 'mill', position: { x: 1, y: 1 }, started: false });
    const taken = await building(b, 'farm', { started: false });
    const takenBy = await building(b, 'mill', { started: false });
    await srv.post(`/build/${takenBy._id}/perkconnection`, { token: b.token, perkId: takenBy.perksProduce.negative[0]._id, sellerPerkId: taken.perksProduce.positive[0]._id, sellerBuildId: taken._id, remove: false });
    const flourMill = await building(b, 'mill', { started: false });
    const need = mill.perksProduce.negative[0]._id;
    const line = farm.perksProduce.positive[0]._id;
    const buy = (count, who = a, at = mill, needId = need) => ({ token: who.token, perkId: needId, sellerPerkId: line, sellerBuildId: farm._id, count });
    const table = [
      ['buy for another player\'s need', `/build/${mill._id}/perkbuy`, buy(1, b), /another user/],
      ['buy above the need', `/build/${mill._id}/perkbuy`, buy(5), /More than the build needs/],
      ['buy above the stock', `/build/${mill._id}/perkbuy`, { ...buy(1), sellerPerkId: taken.perksProduce.positive[0]._id, sellerBuildId: taken._id }, /in stock/],
      ['buy without the money', `/build/${poorMill._id}/perkbuy`, buy(1, poor, poorMill, poorMill.perksProduce.negative[0]._id), /Not enough money/],
      ['buy nothing', `/build/${mill._id}/perkbuy`, buy(0), /at least 1/],
      ['link to a line that supplies another building', `/build/${mill._id}/perkconnection`, { token: a.token, perkId: need, sellerPerkId: taken.perksProduce.positive[0]._id, sellerBuildId: taken._id, remove: false }, /supplies another/],
      ['link to a line of another perk', `/build/${mill._id}/perkconnection`, { token: a.token, perkId: need, sellerPerkId: flourMill.perksProduce.positive[0]._id, sellerBuildId: flourMill._id, remove: false }, /does not produce/],
      ['unlink a need without an alliance', `/build/${mill._id}/perkconnection`, { token: a.token, perkId: need, sellerPerkId: null, sellerBuildId: null, remove: true }, /no alliance/],
      ['break another player\'s alliance', `/build/${taken._id}/connectionremove`, { token: a.token, perkId: taken.perksProduce.positive[0]._id }, /another user/],
      ['sell above the stock', `/build/${farm._id}/perksell`, { token: b.token, perkId: line, count: 21 }, /in stock/],
      ['sell another player\'s stock', `/build/${farm._id}/perksell`, { token: a.token, perkId: line, count: 1 }, /another user/],
      ['a price above the band', `/build/${farm._id}/perkprice`, { token: b.token, perkId: line, price: 25 }, /at most 24/],
      ['a price below the band', `/build/${farm._id}/perkprice`, { token: b.token, perkId: line, price: 15 }, /at least 16/],
      ['demolish another player\'s building', `/build/${farm._id}/destroy`, { token: a.token, momentum: true }, /another user/],
      ['cancel a finished building', `/build/${mill._id}/cancel`, { token: a.token }, /not under construction/],
      ['offers for an unknown perk', '/build/connections', { token: a.token, perkId: 'castle', regionId: a.user.regionId }, /Unknown perk/],
    ];
    const snapshot = () => JSON.stringify({ builds: [farm, mill, poorMill, flourMill].map((x) => state().builds[x._id]), users: [a, b, poor].map((p) => state().users[p.user._id].balance) });
    const before = snapshot();
    for (const [label, path, body, error] of table) {
      const reply = await srv.post(path, body);
      assert.equal(reply.status, 'error', label);
      assert.match(reply.error, error, label);
    }
    assert.equal(snapshot(), before);
  });
});
