'use strict';
// The journal and the daily summaries follow what happened: every counter carries its signed money flow
// (income positive, expenses negative) and today's total is their sum.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('./helpers');
const journal = require('../lib/game/journal');
const rent = require('../lib/game/rent');

const COUNTERS = ['building', 'landrent', 'streetrent', 'streetrentIncome', 'perkbuy', 'perksell', 'dwellersrent',
  'dwellersrentIncome', 'ads', 'rewards', 'purchases', 'deposits', 'racket', 'stolen'];

describe('journal and summaries', () => {
  let srv;
  const state = () => srv.app.world.state;
  const today = async (p) => (await srv.post('/user/summarize', { token: p.token, days: 1 })).data[0];
  const assertBalanced = (day, label) => assert.equal(COUNTERS.reduce((sum, c) => sum + day[c], 0), day.total, label);

  before(async () => {
    srv = await startServer({ rules: { racketChance: 1 } });
  });
  after(() => srv.close());

  it('construction, trade and deposits are signed flows that add up to the total', async () => {
    const p = await srv.player('ledger', { balance: 5000, level: 9 });
    const seller = await srv.player('ledger-farmer', { balance: 0 });
    const type = srv.app.world.buildType('mill');
    const built = await srv.post('/build/create', { token: p.token, streetId: p.street._id, typeId: 'mill', position: { x: 1, y: 1 } });
    assert.equal(built.status, 'ok', built.error);
    const farm = await srv.control('builds', { owner: seller.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 5 });
    const mill = await srv.control('builds', { owner: p.user._id, typeId: 'mill', position: { x: 1, y: 2 } });
    const bought = await srv.post(`/build/${mill._id}/perkbuy`, { token: p.token, perkId: mill.perksProduce.negative[0]._id, sellerPerkId: farm.perksProduce.positive[0]._id, sellerBuildId: farm._id, count: 2 });
    assert.equal(bought.status, 'ok', bought.error);
    const deposit = await srv.post('/deposit/create', { token: p.token, amount: 1000, depositTypeId: 'deposit-day' });
    assert.equal(deposit.status, 'ok', deposit.error);
    const held = state().users[p.user._id].deposits[0];
    held.finish = Math.floor(Date.now() / 1000);
    held.finished = false;
    assert.equal((await srv.post(`/deposit/${held._id}/apply`, { token: p.token })).status, 'ok');

    const day = await today(p);
    assert.equal(day.building, -type.price);
    assert.equal(day.perkbuy, -40);
    assert.equal(day.deposits, 120);
    assertBalanced(day, 'buyer');
    assert.equal(day.total, state().users[p.user._id].balance - 5000);
    const sold = await today(seller);
    assert.equal(sold.perksell, 40);
    assertBalanced(sold, 'seller');
  });

  it('rent is an expense of the tenant and an income of the landlord; the land fee of the owner', async () => {
    const landlord = await srv.player('landlord', { balance: 0 });
    const tenant = await srv.player('tenant', { balance: 1000 });
    const leased = await srv.control('builds', { owner: tenant.user._id, streetId: landlord.street._id, typeId: 'farm', position: { x: 1, y: 1 } });
    const own = await srv.control('builds', { owner: tenant.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    const fee = state().builds[leased._id].fees.land;
    assert.ok(fee > 0);
    rent.payRent(srv.app.world, state().builds[leased._id]);
    rent.payRent(srv.app.world, state().builds[own._id]);
    const paid = await today(tenant);
    assert.equal(paid.streetrent, -fee);
    assert.equal(paid.landrent, -state().builds[own._id].fees.land);
    assertBalanced(paid, 'tenant');
    const earned = await today(landlord);
    assert.equal(earned.streetrentIncome, fee);
    assertBalanced(earned, 'landlord');
  });

  it('a heist is the racketeer\'s net racket income and the victim\'s theft', async () => {
    const thief = await srv.player('ledger-thief', { level: 11, balance: 1000 });
    const victim = await srv.player('ledger-victim', { level: 11, balance: 10000 });
    await srv.post('/racket/list', { token: thief.token });
    assert.equal((await srv.post(`/racket/${victim.user._id}/apply`, { token: thief.token })).status, 'ok');
    const won = await today(thief);
    assert.equal(won.racket, state().users[thief.user._id].balance - 1000);
    assertBalanced(won, 'thief');
    const lost = await today(victim);
    assert.equal(lost.stolen, -1000);
    assert.equal(lost.total, -1000);
  });

  it('the journal sends at most 500 entries, newest first', async () => {
    const p = await srv.player('chronicler');
    for (let i = 0; i < 520; i++) journal.addLog(srv.app.world, p.user._id, 'build_reward', { buildId: 'b' + i, level: 1 });
    for (const [limit, sent] of [[10, 10], [500, 500], [1000, 500]]) {
      const reply = await srv.post('/user/log', { token: p.token, limit });
      assert.equal(reply.status, 'ok', reply.error);
      assert.equal(reply.data.logs.length, sent, `limit ${limit}`);
      assert.equal(reply.data.logs[0].data.buildId, 'b519');
    }
  });

  it('the compact record of a building is only given inside the caller\'s region', async () => {
    const regions = state().regions;
    assert.ok(regions.length >= 2);
    const p = await srv.player('near');
    const far = await srv.post('/_control/players', { login: 'far', password: 'pw-far', regionId: regions.find((r) => r._id !== p.user.regionId)._id, street: { x: 1 } });
    assert.equal(far.status, 'ok', far.error);
    const farUser = far.data.profile.user || far.data.profile;
    const there = await srv.control('builds', { owner: farUser._id, typeId: 'farm', position: { x: 1, y: 1 } });
    const here = await srv.control('builds', { owner: p.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    assert.equal((await srv.post(`/build/${here._id}/infoMini`, { token: p.token })).status, 'ok');
    const refused = await srv.post(`/build/${there._id}/infoMini`, { token: p.token });
    assert.equal(refused.status, 'error');
    assert.match(refused.error, /Unknown build/);
  });
});
