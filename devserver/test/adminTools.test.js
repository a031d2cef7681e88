'use strict';
const { describe, it, before, after, beforeEach } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, signedReceipt } = require('./helpers');

const ADMIN = { login: 'designer', password: 'pw-designer' };

describe('admin settings, store products and wipes', () => {
  let srv;
  let admin;

  before(async () => {
    srv = await startServer({ admin: ADMIN });
  });
  after(() => srv.close());
  beforeEach(async () => {
    await srv.control('reset');
    srv.streets = 0;
    admin = (await srv.post('/user/signin', ADMIN)).data.token;
  });

  const settings = async () => (await srv.post('/settings/list', { name: null })).data;
  const edit = (name, value, token = admin) => srv.post('/settings/edit', { token, name, value });

  it('sets one value of its kind and keeps the level table whole', async () => {
    const before = await settings();
    for (const [name, value] of [['userInitialBalance', 7000], ['dwellersIncreaseRate', 0.5], ['dwellerInfiniteBalance', true], ['version', 9]]) {
      assert.equal((await edit(name, value)).status, 'ok', name);
    }
    const after = await settings();
    assert.equal(after.userInitialBalance, 7000);
    assert.equal(after.dwellersIncreaseRate, 0.5);
    assert.equal(after.dwellerInfiniteBalance, true);
    assert.equal(after.version, 9);
    assert.deepEqual(after.LevelSettings, before.LevelSettings);
    // A new player starts with the new balance.
    const p = await srv.player('rich');
    assert.equal(p.user.balance, 7000);
  });

  it('merges a level table edit field by field: levels and fields not sent stay', async () => {
    const before = (await settings()).LevelSettings;
    const reply = await edit('levelSettings', { level2: { newDwellersCount: 12, experienceThreshold: 150, businessRatingReq: 11 }, level3: { businessRatingReq: 40 } });
    assert.equal(reply.status, 'ok');
    const after = (await settings()).LevelSettings;
    assert.deepEqual(after.level1, before.level1);
    assert.deepEqual(after.level2, { ...before.level2, newDwellersCount: 12, experienceThreshold: 150, businessRatingReq: 11 });
    assert.deepEqual(after.level2.loginRewards, before.level2.loginRewards);
    assert.deepEqual(after.level3, { ...before.level3, businessRatingReq: 40 });
    assert.deepEqual(Object.keys(after), Object.keys(before));
  });

  it('refuses a value of the wrong kind or out of bounds, an unknown name and a player', async () => {
    const p = await srv.player('someone');
    const cases = [
      ['userInitialBalance', 1.5, /whole number/],
      ['userInitialBalance', '5000', /whole number/],
      ['perkSellFeePercent', 101, /from 0 to 100/],
      ['dwellersDecreaseRate', 'x', /must be a number/],
      ['dwellerInfiniteBalance', 1, /true or false/],
      ['noSuchSetting', 1, /Unknown setting/],
      ['levelSettings', { level99: { newDwellersCount: 1 } }, /unknown level level99/],
      ['levelSettings', { level1: { loginRewards: [] } }, /cannot be set/],
      ['levelSettings', { level1: { newDwellersCount: -1 } }, /from 0/],
      ['levelSettings', [], /object of levels/],
    ];
    const before = await settings();
    for (const [name, value, error] of cases) {
      const reply = await edit(name, value);
      assert.equal(reply.status, 'error', name);
      assert.match(reply.error, error, name);
    }
    const refused = await edit('userInitialBalance', 1, p.token);
    assert.match(refused.error, /Admin only/);
    assert.deepEqual(await settings(), before);
  });

  it('creates, lists and edits a store product, whose money a purchase of its id credits', async () => {
    const product = { token: admin, name: 'Small Tarvs Set', description: 'Money for the boss', productId: '1st_tarvs_pack', platform: 'Android', amount: 0.99, currency: 'EUR', rewards: { balance: 250000 } };
    const created = await srv.post('/iap/create', product);
    assert.equal(created.status, 'ok');
    assert.equal((await srv.post('/iap/create', product)).status, 'error', 'one product per id');
    assert.match((await srv.post('/iap/create', { ...product, productId: '2nd_tarvs_pack', amount: -1 })).error, /amount/);
    const listed = await srv.post('/iap/list', { token: admin });
    assert.deepEqual(listed.data.iaps.map((p) => [p.productId, p.amount, p.rewards.balance]), [['1st_tarvs_pack', 0.99, 250000]]);
    assert.equal((await srv.post(`/iap/${created.data._id}/edit`, { token: admin, rewards: { balance: 300000 } })).status, 'ok');
    assert.match((await srv.post('/iap/unknown-id/edit', { token: admin, rewards: { balance: 1 } })).error, /Unknown store product/);

    const buyer = await srv.player('buyer');
    assert.equal((await srv.post('/purchase/create', { token: buyer.token, receipt: signedReceipt('tx-1', '1st_tarvs_pack') })).status, 'ok');
    assert.equal(srv.app.world.state.users[buyer.user._id].balance, buyer.user.balance + 300000);
    assert.equal((await srv.post('/iap/list', { token: buyer.token })).status, 'error');
  });

  it('lists every street for the admin account and wipes one player with all of his', async () => {
    const gone = await srv.player('gone');
    const stays = await srv.player('stays');
    await srv.control('builds', { owner: gone.user._id, typeId: srv.seed.buildTypes[0]._id, position: { x: 1, y: 1 } });
    const cities = (await srv.post('/city/list', { token: admin, limit: 1000 })).data.cities;
    const regions = (await srv.post('/region/list', { token: admin, cityId: cities[0]._id, limit: 1000 })).data.regions;
    const streets = (await srv.post('/street/list', { token: admin, regionId: regions[0]._id, limit: 1000 })).data.streets;
    assert.deepEqual(streets.map((s) => s.owner).sort(), [gone.user._id, stays.user._id].sort());
    assert.match((await srv.post('/street/list', { token: admin })).error, /regionId/);

    const count = srv.app.world.region(gone.user.regionId).user.count;
    assert.equal((await srv.post('/utils/clearUser', { token: admin, userId: gone.user._id })).status, 'ok');
    const state = srv.app.world.state;
    assert.equal(state.users[gone.user._id], undefined);
    assert.equal(Object.values(state.streets).some((s) => s.owner === gone.user._id), false);
    assert.equal(Object.values(state.builds).some((b) => b.owner === gone.user._id), false);
    assert.equal(srv.app.world.region(gone.user.regionId).user.count, count - 1);
    assert.equal((await srv.post('/build/list', { token: gone.token })).status, 'error', 'his token is gone');
    assert.equal((await srv.post('/build/list', { token: stays.token })).status, 'ok');
    assert.match((await srv.post('/utils/clearUser', { token: admin, userId: gone.user._id })).error, /Unknown user/);
    assert.match((await srv.post('/utils/clearUser', { token: stays.token, userId: gone.user._id })).error, /Admin only/);
  });

  it('wipes every player and keeps the catalogue, the settings and the store products', async () => {
    await srv.player('one');
    await edit('perkSellFeePercent', 20);
    await srv.post('/iap/create', { token: admin, name: 'Set', description: '', productId: '1st_tarvs_pack', platform: 'Android', amount: 1, currency: 'EUR', rewards: { balance: 5 } });
    assert.match((await srv.post('/utils/clearDBAdminOnly', {})).error, /Admin only/);
    assert.equal((await srv.post('/utils/clearDBAdminOnly', { token: admin })).status, 'ok');
    const state = srv.app.world.state;
    assert.deepEqual([Object.keys(state.users).length, Object.keys(state.streets).length], [0, 0]);
    assert.equal((await settings()).perkSellFeePercent, 20);
    assert.equal((await srv.post('/iap/list', { token: admin })).data.total, 1);
  });
});
