'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('./helpers');
const { adminFromEnvironment } = require('../lib/admin');

const ADMIN = { login: 'designer', password: 'pw-designer' };

const perkPair = (token) => [
  { token, cost: 30, name: 'Ink', duration: 60, perkType: 'positive' },
  { token, name: 'Need ink', duration: 90, perkType: 'negative' },
];
const buildType = (token, perks) => ({
  token, name: 'Press', description: 'Prints.', price: 500, dwellersRent: 4, landRent: 2, buildCategory: 'production',
  dwellers: { category: 'employee', limits: [3, 5] }, buildingTime: 20, perks,
});

describe('admin paths', () => {
  let srv;
  let admin;
  let player;

  before(async () => {
    srv = await startServer({ admin: ADMIN });
    admin = (await srv.post('/user/signin', ADMIN)).data.token;
    player = await srv.player('someone');
  });
  after(() => srv.close());

  it('signs the admin account in with a token that opens no player path, and refuses a wrong password', async () => {
    const reply = await srv.post('/user/signin', ADMIN);
    assert.equal(reply.status, 'ok');
    assert.equal(reply.data.login, ADMIN.login);
    assert.match(reply.data.token, /^[0-9a-f]{48}$/);
    const wrong = await srv.post('/user/signin', { login: ADMIN.login, password: 'guess' });
    assert.equal(wrong.status, 'error');
    assert.equal((await srv.post('/build/list', { token: admin })).status, 'error');
    const taken = await srv.post('/user/signup', { login: ADMIN.login, password: 'x' });
    assert.equal(taken.status, 'error');
    assert.equal(JSON.stringify(srv.app.world.state).includes(admin), false);
  });

  it('refuses a player token, an unknown token and none on every admin path', async () => {
    const seedPerk = srv.seed.perks[0]._id;
    const seedType = srv.seed.buildTypes[0]._id;
    const calls = [
      ['/perk/list', { disabled: 'false' }],
      ['/buildType/list', { disabled: 'true' }],
      ['/perk/create', perkPair()[0]],
      [`/perk/${seedPerk}/edit`, { name: 'X', duration: 5, cost: 1, disabled: false }],
      ['/buildType/create', buildType(undefined, [])],
      [`/buildType/${seedType}/edit`, { ...buildType(undefined, []), minUserLevel: 1, properties: null, disabled: false }],
    ];
    for (const [path, body] of calls) {
      for (const token of [player.token, 'not-a-token', undefined]) {
        const reply = await srv.post(path, { ...body, token });
        assert.equal(reply.status, 'error', `${path} with ${token}`);
        assert.match(reply.error, /Admin only|Token|token/);
      }
    }
    assert.equal(srv.app.world.perk(seedPerk).name, srv.seed.perks[0].name);
  });

  it('creates a perk pair and a building type that players then see, and disabling hides them again', async () => {
    const [pos, neg] = perkPair(admin);
    const made = await srv.post('/perk/create', pos);
    assert.equal(made.status, 'ok', made.error);
    const need = await srv.post('/perk/create', { ...neg, antipods: [made.data._id] });
    assert.equal(need.status, 'ok', need.error);
    const type = await srv.post('/buildType/create', buildType(admin, [{ perkId: made.data._id, count: 10 }, { perkId: srv.seed.perks[0]._id, opponentPerkCount: 1.5 }]));
    assert.equal(type.status, 'ok', type.error);

    const seen = (await srv.post('/buildType/list', { token: player.token })).data.buildTypes.find((t) => t._id === type.data._id);
    assert.deepEqual(seen.perks.positive.map((p) => [p.perkId, p.count]), [[made.data._id, 10]]);
    assert.deepEqual(seen.perks.negative.map((p) => [p.perkId, p.opponentPerkCount]), [[srv.seed.perks[0]._id, '1.5']]);
    assert.equal(seen.minUserLevel, 0);
    assert.equal('disabled' in seen, false);
    const perks = (await srv.post('/perk/list', { token: player.token })).data.perks;
    assert.deepEqual(perks.find((p) => p._id === need.data._id).antipods, [made.data._id]);

    const edit = { ...buildType(admin, []), name: 'Old press', minUserLevel: 2, properties: { speed: 0.5 }, disabled: true };
    assert.equal((await srv.post(`/buildType/${type.data._id}/edit`, edit)).status, 'ok');
    assert.equal((await srv.post('/buildType/list', { token: player.token })).data.buildTypes.some((t) => t._id === type.data._id), false);
    const disabled = (await srv.post('/buildType/list', { token: admin, disabled: 'true' })).data.buildTypes;
    assert.deepEqual(disabled.map((t) => [t.name, t.minUserLevel, t.properties]), [['Old press', 2, { speed: 0.5 }]]);
    const refused = await srv.post('/build/create', { token: player.token, streetId: player.street._id, typeId: type.data._id, position: { x: 1, y: 1, angle: 0 } });
    assert.match(refused.error, /disabled/);

    assert.equal((await srv.post(`/perk/${need.data._id}/edit`, { token: admin, antipods: [made.data._id], name: 'Need ink', duration: 90, disabled: true })).status, 'ok');
    assert.equal((await srv.post('/perk/list', { token: player.token })).data.perks.some((p) => p._id === need.data._id), false);
    const off = (await srv.post('/perk/list', { token: admin, disabled: 'true' })).data.perks;
    assert.deepEqual(off.map((p) => p._id), [need.data._id]);
  });

  it('checks the types and bounds of each record', async () => {
    const seedPerk = srv.seed.perks[0]._id;
    const bad = [
      ['/perk/create', { token: admin, cost: -1, name: 'A', duration: 5, perkType: 'positive' }, /cost/],
      ['/perk/create', { token: admin, cost: 1.5, name: 'A', duration: 5, perkType: 'positive' }, /cost/],
      ['/perk/create', { token: admin, cost: 1, name: 'A', duration: 0, perkType: 'positive' }, /duration/],
      ['/perk/create', { token: admin, cost: 1, name: '', duration: 5, perkType: 'positive' }, /name/],
      ['/perk/create', { token: admin, cost: 1, name: 'A', duration: 5, perkType: 'goods' }, /perkType/],
      ['/perk/create', { token: admin, name: 'A', duration: 5, perkType: 'negative', antipods: ['nope'] }, /unknown perk/],
      ['/perk/create', { token: admin, name: 'A', duration: 5, perkType: 'negative', antipods: 'grain' }, /antipods/],
      [`/perk/${seedPerk}/edit`, { token: admin, name: 'A', duration: 5, disabled: 'yes' }, /disabled/],
      ['/perk/nope/edit', { token: admin, name: 'A', duration: 5 }, /Unknown perk/],
      ['/buildType/create', { ...buildType(admin, []), price: '500' }, /price/],
      ['/buildType/create', { ...buildType(admin, []), dwellers: { category: 'staff', limits: [] } }, /limits/],
      ['/buildType/create', { ...buildType(admin, []), dwellers: { category: 'staff', limits: [1.5] } }, /limits/],
      ['/buildType/create', buildType(admin, [{ perkId: seedPerk, count: 0 }]), /count/],
      ['/buildType/create', buildType(admin, [{ perkId: seedPerk, count: 1.5 }]), /count/],
      ['/buildType/create', buildType(admin, [{ perkId: seedPerk, count: 1 }, { perkId: seedPerk, count: 2 }]), /twice/],
      ['/buildType/create', buildType(admin, [{ perkId: seedPerk, count: 1, opponentPerkCount: 1 }]), /either/],
      ['/buildType/create', buildType(admin, [{ perkId: 'nope', count: 1 }]), /unknown perk/],
      ['/buildType/create', { ...buildType(admin, []), perks: {} }, /perks/],
      [`/buildType/${srv.seed.buildTypes[0]._id}/edit`, { ...buildType(admin, []), properties: { a: 'x' } }, /properties/],
      [`/buildType/${srv.seed.buildTypes[0]._id}/edit`, { ...buildType(admin, []), minUserLevel: -1 }, /minUserLevel/],
    ];
    for (const [path, body, error] of bad) {
      const reply = await srv.post(path, body);
      assert.equal(reply.status, 'error', `${path} ${JSON.stringify(body)}`);
      assert.match(reply.error, error);
    }
  });

  it('forgets the admin records at a reset of the state', async () => {
    const made = await srv.post('/perk/create', { ...perkPair(admin)[0], name: 'Gone after reset' });
    assert.equal(made.status, 'ok', made.error);
    await srv.control('reset');
    const fresh = await srv.player('after-reset');
    const perks = (await srv.post('/perk/list', { token: fresh.token })).data.perks;
    assert.deepEqual(perks.map((p) => p._id), srv.seed.perks.map((p) => p._id));
    admin = (await srv.post('/user/signin', ADMIN)).data.token;
  });

  it('has no admin account without both settings', () => {
    assert.equal(adminFromEnvironment({}).enabled, false);
    assert.equal(adminFromEnvironment({ DEVSERVER_ADMIN_LOGIN: 'a' }).enabled, false);
    const account = adminFromEnvironment({ DEVSERVER_ADMIN_LOGIN: 'a', DEVSERVER_ADMIN_PASSWORD: 'b' });
    assert.equal(account.signin('a', ''), null);
    assert.equal(account.isToken(account.signin('a', 'b')), true);
  });
});
