'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, signedReceipt } = require('./helpers');
const S = require('./shapes');

function assertShape(value, keys, label) {
  assert.ok(value && typeof value === 'object', `${label}: not an object`);
  assert.deepEqual(S.keysOf(value, keys), { missing: [], extra: [], ordered: true }, label);
}

function assertEnvelope(reply, label) {
  assert.equal(reply.status, 'ok', `${label}: ${reply.error}`);
  assert.equal(typeof reply.timestamp, 'number', `${label}: timestamp`);
  assert.ok(Number.isInteger(reply.timestamp));
}

function assertBuild(build, label) {
  assertShape(build, S.BUILD, label);
  assertShape(build.building, S.TIMER, label + '.building');
  assertShape(build.dwellers, S.BUILD_DWELLERS, label + '.dwellers');
  assertShape(build.raids, S.RAIDS, label + '.raids');
  for (const p of build.perksProduce.positive) assertShape(p, S.POSITIVE, label + '.positive');
  for (const n of build.perksProduce.negative) assertShape(n, S.NEGATIVE, label + '.negative');
}

describe('reply records', () => {
  let srv;
  let a;
  let b;
  let farm;
  let mill;

  before(async () => {
    srv = await startServer();
    a = await srv.player('alice', { level: 11, balance: 50000 });
    b = await srv.player('bob', { level: 10, balance: 50000 });
    farm = await srv.control('builds', { owner: b.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 10 });
    mill = await srv.control('builds', { owner: a.user._id, typeId: 'mill', position: { x: 1, y: 1 } });
    await srv.post('/build/create', { token: a.token, streetId: a.street._id, typeId: 'farm', position: { x: 1, y: 2, angle: 0 }, withStart: true });
    await srv.post(`/street/${b.street._id}/rentprice`, { token: b.token, price: 25, position: { x: 1, y: 11 } });
    await srv.post('/build/create', { token: a.token, streetId: b.street._id, typeId: '89e1817e-fe23-431d-b8e0-eaa6ff4665c1', position: { x: 1, y: 11, angle: 0 }, withStart: true });
  });
  after(() => srv.close());

  it('settings carry the level table, version 8 and a text timestamp', async () => {
    const reply = await srv.post('/settings/list', { name: null });
    assert.equal(reply.status, 'ok');
    assert.equal(typeof reply.timestamp, 'string');
    assert.match(reply.timestamp, /^\d+$/);
    assertShape(reply.data, S.SETTINGS, 'settings');
    assert.equal(reply.data.version, 8);
    assertShape(reply.data.LevelSettings.level1, S.LEVEL, 'level1');
    assertShape(reply.data.racket, S.RACKET_SETTINGS, 'racket');
    assert.deepEqual(Object.keys(reply.data.defaultRegionParams), ['dayDuration', 'usersLimit']);
  });

  it('sign-up and sign-in answer with the registration record and the whole profile', async () => {
    const up = await srv.post('/user/signup', { login: 'device1990', password: 'device1990_MockSigilKey', name: 'New Corporation' });
    assertEnvelope(up, 'signup');
    assertShape(up.data, S.REGISTRATION, 'signup');
    assert.equal(up.data.name, 'New Corporation');
    const inn = await srv.post('/user/signin', { login: 'device1990', password: 'device1990_MockSigilKey', ptoken: 'push', loginRewardAdmin: false });
    assertEnvelope(inn, 'signin');
    assertShape(inn.data, S.PROFILE, 'signin');
    assert.equal(typeof inn.data.token, 'string');
    assert.equal(inn.data.signins.count, 1);
    assert.deepEqual(Object.keys(inn.data.signins), ['count', 'last', 'prev']);
    assert.deepEqual(Object.keys(inn.data.dwellers), ['roles', 'count', 'balance', 'buses']);
    assert.deepEqual(Object.keys(inn.data.assets), ['fencingColor', 'dwellersColor']);
  });

  // [path, body, check of data]; every call answers with the envelope.
  const calls = () => [
    ['/user/edit', { token: a.token, name: 'Alice Corp' }, (d) => { assertShape(d, S.PROFILE, 'edit'); assert.equal(d.name, 'Alice Corp'); assert.equal(d.token, a.token); }],
    ['/user/edit', { token: a.token, logo: 3 }, (d) => assert.equal(d.logo, 3)],
    ['/user/edit', { token: a.token, guide: [{ Id: 0, Step: 2, Completed: false, LastSaveTime: 5 }] }, (d) => assert.equal(d.guide[0].Step, 2)],
    ['/user/edit', { token: a.token, social: { name: 'FaceBook', login: 'fb-1', password: 'fb-1', delete: false } }, (d) => assert.deepEqual(Object.keys(d.socials[0]), ['name', 'login', 'timestamp'])],
    ['/user/info', { token: a.token, userId: b.user._id }, (d) => assertShape(d, S.USER_INFO, 'info')],
    ['/perk/list', { token: a.token }, (d) => { assert.ok(d.perks.length > 0); d.perks.forEach((p) => assertShape(p, S.PERK, 'perk')); }],
    ['/buildType/list', { token: a.token }, (d) => d.buildTypes.forEach((t) => {
      assertShape(t, S.BUILD_TYPE, 'buildType');
      t.perks.negative.forEach((n) => assert.equal(typeof n.opponentPerkCount, 'string'));
    })],
    ['/city/list', { token: a.token, cityId: a.user.cityId }, (d) => { assert.equal(d.total, 1); assertShape(d.cities[0], S.CITY, 'city'); }],
    ['/region/list', { token: a.token, cityId: a.user.cityId, regionId: a.user.regionId }, (d) => {
      assert.equal(d.total, 2);
      d.regions.forEach((r) => { assertShape(r, S.REGION, 'region'); assert.deepEqual(Object.keys(r.day), ['duration', 'day', 'time']); });
    }],
    ['/street/list', { token: a.token, regionId: a.user.regionId, limit: 40 }, (d) => {
      assert.equal(d.total, 2);
      d.streets.forEach((s) => assertShape(s, S.STREET, 'street'));
      const points = d.streets.find((s) => s.owner === b.user._id).points;
      assertShape(points[0], S.POINT, 'point');
    }],
    ['/street/ID/security', { token: a.token }, (d) => assert.ok(Number.isInteger(d.security)), () => b.street._id],
    ['/build/list', { token: a.token, regionId: a.user.regionId, owner: false, limit: 20, skip: 0 }, (d) => {
      assert.equal(d.total, 3);
      d.builds.forEach((x) => assertBuild(x, 'build'));
    }],
    ['/build/ID/infoMini', { token: a.token }, (d) => {
      assertShape(d, S.MINI_BUILD, 'mini');
      d.perks.pos.forEach((p) => assertShape(p, S.MINI_POSITIVE, 'mini.pos'));
      assert.equal(d.buildDone, -1);
    }, () => farm._id],
    ['/region/ID/infoMini', { token: a.token }, (d) => {
      assert.ok(Array.isArray(d));
      d.forEach((u) => assert.deepEqual(Object.keys(u), ['_id', 'builds']));
    }, () => a.user.regionId],
    ['/region/ID/buildsStat', { token: a.token }, (d) => Object.values(d).forEach((v) => assert.ok(Number.isInteger(v))), () => a.user.regionId],
    ['/region/ID/topUsers', { token: a.token, limit: 150 }, (d) => {
      assert.deepEqual(Object.keys(d), ['users', 'nextCalc']);
      d.users.forEach((u) => assertShape(u, S.LEADER, 'leader'));
    }, () => a.user.regionId],
    ['/build/connections', { token: a.token, perkId: 'need_grain', regionId: a.user.regionId }, (d) => {
      assert.equal(d.total, 1);
      assertShape(d.connections[0], S.CONNECTION, 'connection');
      assert.equal(d.connections[0].buildId, farm._id);
    }],
    ['/build/order/list', { token: b.token, streetId: b.street._id, position: { x: 1, y: 11 } }, (d) => {
      assert.equal(d.total, 1);
      assertShape(d.orders[0], S.ORDER, 'order');
      assertShape(d.orders[0].position, S.ORDER_POSITION, 'order.position');
    }],
    ['/depositType/list', { token: a.token }, (d) => d.depositTypes.forEach((t) => assertShape(t, S.DEPOSIT_TYPE, 'depositType'))],
    ['/deposit/create', { token: a.token, amount: 500, depositTypeId: 'deposit-short' }, (d) => {
      assertShape(d, S.PROFILE, 'deposit profile');
      assertShape(d.deposits[0], S.DEPOSIT, 'deposit');
    }],
    ['/user/log', { token: a.token, limit: 500 }, (d) => { assert.ok(d.logs.length > 0); d.logs.forEach((l) => assertShape(l, S.LOG, 'log')); }],
    ['/user/log', { token: a.token, buildId: mill._id, limit: 7 }, (d) => d.logs.forEach((l) => assert.equal(l.data.buildId, mill._id))],
    ['/user/summarize', { token: a.token, days: 3 }, (d) => {
      assert.equal(d.length, 3);
      d.forEach((day) => { assertShape(day, S.SUMMARY, 'summary'); assertShape(day.dwellersRoles, S.ROLES, 'roles'); assertShape(day.dwellersRolesChanges, S.ROLES, 'changes'); });
      assert.equal(d[0].deposits, 500);
    }],
    ['/racket/list', { token: a.token }, (d) => { assert.equal(d.length, 1); assertShape(d[0], S.VICTIM, 'victim'); }],
    ['/ads/startview', { token: b.token, name: 'fixed' }, (d) => { assertShape(d, S.AD_VIEW, 'ad view'); assert.equal(d.name, 'fixed'); }],
  ];

  it('every data call answers with the expected record keys', async () => {
    for (const [path, body, check, id] of calls()) {
      const real = id ? path.replace('ID', id()) : path;
      const reply = await srv.post(real, body);
      assertEnvelope(reply, real);
      check(reply.data);
    }
  });

  it('status-only calls answer with status and timestamp alone', async () => {
    const c = await srv.player('carol', { level: 11, balance: 50000 });
    const build = await srv.control('builds', { owner: c.user._id, typeId: 'farm', position: { x: 1, y: 2 }, started: false, producedCount: 3 });
    const table = [
      ['/user/topup', { token: c.token, userId: c.user._id, amount: 10 }],
      ['/build/create', { token: c.token, streetId: c.street._id, typeId: 'farm', position: { x: 1, y: 3, angle: 0 }, withStart: true }],
      [`/build/${build._id}/start`, { token: c.token }],
      [`/build/${build._id}/perkprice`, { token: c.token, perkId: build.perksProduce.positive[0]._id, price: 22 }],
      [`/build/${build._id}/perksell`, { token: c.token, perkId: build.perksProduce.positive[0]._id, count: 1 }],
      [`/street/${c.street._id}/rentprice`, { token: c.token, price: 0, position: { x: 1, y: 10 } }],
      ['/purchase/create', { token: c.token, receipt: signedReceipt('t-1', '1st_tarvs_pack') }],
      [`/build/${build._id}/destroy`, { token: c.token, momentum: true }],
    ];
    for (const [path, body] of table) {
      const reply = await srv.post(path, body);
      assert.deepEqual(Object.keys(reply), ['status', 'timestamp'], `${path}: ${reply.error}`);
      assert.equal(reply.status, 'ok');
    }
  });

  it('a failure is status "error" with an error text and a timestamp', async () => {
    const reply = await srv.post('/perk/list', { token: 'nope' });
    assert.deepEqual(Object.keys(reply), ['status', 'error', 'timestamp']);
    assert.equal(reply.status, 'error');
    assert.equal(typeof reply.error, 'string');
  });
});
