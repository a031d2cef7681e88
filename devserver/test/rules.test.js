'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, signedReceipt } = require('./helpers');

const ROUTE_FILES = ['user', 'catalog', 'region', 'street', 'build', 'perk', 'rent', 'raid', 'racket', 'deposit', 'journal', 'leaderboard', 'purchase'];

describe('ownership and amount checks', () => {
  let srv;
  let a;
  let b;
  let veteran;
  let own;
  let building;
  let need;

  before(async () => {
    srv = await startServer();
    a = await srv.player('owner', { level: 11, balance: 10000 });
    b = await srv.player('intruder', { level: 3, balance: 100 });
    veteran = await srv.player('veteran', { level: 11, balance: 100 });
    own = await srv.control('builds', { owner: a.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 3 });
    building = await srv.control('builds', { owner: a.user._id, typeId: 'farm', position: { x: 1, y: 2 }, built: false });
    need = await srv.control('builds', { owner: a.user._id, typeId: 'mill', position: { x: 1, y: 3 } });
    const created = await srv.post('/deposit/create', { token: a.token, amount: 100, depositTypeId: 'deposit-short' });
    a.deposit = created.data.deposits[0];
  });
  after(() => srv.close());

  it('refuses every call with an unknown or missing token', async () => {
    // The advert network's reward call is signed instead (developer.test.js).
    const open = new Set(['/user/signin', '/user/signup', '/settings/list', '/ads/reward']);
    const paths = ROUTE_FILES.flatMap((f) => require(`../lib/routes/${f}`)).map(([p]) => p.replace(/:id/g, 'x')).filter((p) => !open.has(p));
    assert.ok(paths.length > 40);
    for (const path of paths) {
      for (const token of ['not-a-token', undefined]) {
        const reply = await srv.post(path, { token });
        assert.equal(reply.status, 'error', path);
        assert.match(reply.error, /token/i, path);
      }
    }
  });

  const refusals = () => {
    const line = own.perksProduce.positive[0]._id;
    const needId = need.perksProduce.negative[0]._id;
    return [
      ['destroy another user\'s build', `/build/${own._id}/destroy`, { token: b.token, momentum: true }, /another user/],
      ['cancel another user\'s construction', `/build/${building._id}/cancel`, { token: b.token }, /another user/],
      ['start another user\'s build', `/build/${own._id}/start`, { token: b.token }, /another user/],
      ['price another user\'s perk', `/build/${own._id}/perkprice`, { token: b.token, perkId: line, price: 20 }, /another user/],
      ['sell another user\'s stock', `/build/${own._id}/perksell`, { token: b.token, perkId: line, count: 1 }, /another user/],
      ['claim another user\'s build reward', `/build/${own._id}/claimreward`, { token: b.token }, /another user/],
      ['link another user\'s need', `/build/${need._id}/perkconnection`, { token: b.token, perkId: needId, sellerPerkId: line, sellerBuildId: own._id, remove: false }, /another user/],
      ['buy for another user\'s need', `/build/${need._id}/perkbuy`, { token: b.token, perkId: needId, sellerPerkId: line, sellerBuildId: own._id, count: 1 }, /another user/],
      ['remove another user\'s alliance', `/build/${own._id}/connectionremove`, { token: b.token, perkId: line }, /another user/],
      ['set rent on another user\'s street', `/street/${a.street._id}/rentprice`, { token: b.token, price: 5, position: { x: 1, y: 4 } }, /owner/],
      ['build on a point of another street that is not for rent', '/build/create', { token: b.token, streetId: a.street._id, typeId: 'farm', position: { x: 1, y: 9, angle: 0 }, withStart: true }, /not for rent/],
      ['rent a rent point that has no price yet', '/build/create', { token: b.token, streetId: a.street._id, typeId: '89e1817e-fe23-431d-b8e0-eaa6ff4665c1', position: { x: 1, y: 10, angle: 0 }, withStart: true }, /no rent price/],
      ['set a rent price on a point that is not a rent point', `/street/${a.street._id}/rentprice`, { token: a.token, price: 5, position: { x: 1, y: 4 } }, /not a rent point/],
      ['collect another user\'s deposit', `/deposit/${a.deposit._id}/apply`, { token: b.token }, /Unknown deposit/],
      ['top up another user', '/user/topup', { token: b.token, userId: a.user._id, amount: 10 }, /own account/],
      ['top up a negative amount', '/user/topup', { token: b.token, userId: b.user._id, amount: -10 }, /at least 1/],
      ['top up nothing', '/user/topup', { token: b.token, userId: b.user._id, amount: 0 }, /at least 1/],
      ['top up a fraction', '/user/topup', { token: b.token, userId: b.user._id, amount: 1.5 }, /whole number/],
      ['top up above the largest quest reward of the level', '/user/topup', { token: b.token, userId: b.user._id, amount: 15001 }, /at most 15000 at level 3/],
      ['pay a reroll without the money', '/user/topup', { token: veteran.token, userId: veteran.user._id, amount: -500 }, /Not enough money/],
      ['sell beyond stock', `/build/${own._id}/perksell`, { token: a.token, perkId: line, count: 4 }, /in stock/],
      ['sell a negative count', `/build/${own._id}/perksell`, { token: a.token, perkId: line, count: -1 }, /at least 1/],
      ['rent price below 0', `/street/${a.street._id}/rentprice`, { token: a.token, price: -1, position: { x: 1, y: 4 } }, /at least 0/],
      ['perk price below the limit', `/build/${own._id}/perkprice`, { token: a.token, perkId: line, price: 15 }, /at least 16/],
      ['perk price above the limit', `/build/${own._id}/perkprice`, { token: a.token, perkId: line, price: 25 }, /at most 24/],
      ['build without the money', '/build/create', { token: b.token, streetId: b.street._id, typeId: 'farm', position: { x: 1, y: 1, angle: 0 }, withStart: true }, /Not enough money/],
      ['buy beyond the seller\'s stock', `/build/${need._id}/perkbuy`, { token: a.token, perkId: needId, sellerPerkId: line, sellerBuildId: own._id, count: 4 }, /in stock/],
      ['deposit below the minimum', '/deposit/create', { token: a.token, amount: 10, depositTypeId: 'deposit-short' }, /at least 100/],
      ['deposit above the maximum', '/deposit/create', { token: a.token, amount: 5001, depositTypeId: 'deposit-short' }, /at most 5000/],
      ['deposit more than the balance', '/deposit/create', { token: veteran.token, amount: 200, depositTypeId: 'deposit-short' }, /Not enough money/],
      ['collect a deposit before its term', `/deposit/${a.deposit._id}/apply`, { token: a.token }, /term/],
      ['claim an unknown reward', '/user/claimreward', { token: a.token, rewardId: 'nothing' }, /Unknown reward/],
      ['raid an own build', `/raidorders/${own._id}/create`, { token: a.token }, /own build/],
      ['finish a raid without orders', `/raidorders/${own._id}/apply`, { token: veteran.token, streetId: veteran.street._id, position: { x: 1, y: 2, angle: 0 } }, /active orders/],
      ['move a raided build onto another street', `/raidorders/${own._id}/apply`, { token: veteran.token, streetId: a.street._id, position: { x: 1, y: 8, angle: 0 } }, /own street/],
      ['cancel raids on another user\'s build', `/raidorders/${own._id}/cancel`, { token: b.token, all: true }, /another user/],
      ['a second street', '/street/create', { token: a.token, regionId: a.user.regionId, name: 'x', description: 'x', matrix: { x: 1, y: 1000 }, position: { x: 7, y: 1 } }, /already have a street/],
      ['a build type above the level', '/build/create', { token: b.token, streetId: b.street._id, typeId: 'racketclub', position: { x: 1, y: 6, angle: 0 }, withStart: true }, /level/],
      ['a taken point', '/build/create', { token: a.token, streetId: a.street._id, typeId: 'farm', position: { x: 1, y: 1, angle: 0 }, withStart: true }, /taken/],
      ['a point beyond the street', '/build/create', { token: a.token, streetId: a.street._id, typeId: 'farm', position: { x: 1, y: 99, angle: 0 }, withStart: true }, /position.y/],
      ['an unknown build type', '/build/create', { token: a.token, streetId: a.street._id, typeId: 'castle', position: { x: 1, y: 6, angle: 0 }, withStart: true }, /Unknown build type/],
      ['a heist without a victim list', `/racket/${a.user._id}/apply`, { token: veteran.token }, /victim list/],
      ['a receipt of another store', '/purchase/create', { token: b.token, receipt: signedReceipt('x', '1st_tarvs_pack', undefined, 'Elsewhere') }, /not accepted/],
      ['an unsigned receipt', '/purchase/create', { token: b.token, receipt: JSON.stringify({ Store: 'LocalStore', TransactionID: 'u', ProductId: '1st_tarvs_pack' }) }, /signature/],
      ['a receipt signed with another key', '/purchase/create', { token: b.token, receipt: signedReceipt('w', '1st_tarvs_pack', 'guessed') }, /signature/],
      ['a receipt whose product was changed after signing', '/purchase/create', { token: b.token, receipt: signedReceipt('v', '1st_tarvs_pack').replace('1st_tarvs_pack', '6th_tarvs_pack') }, /signature/],
      ['an advert speed-up for another user\'s build', '/ads/startview', { token: b.token, name: 'buildfaster30', buildId: building._id }, /another user/],
    ];
  };

  it('refuses what the caller may not do and leaves the state as it was', async () => {
    const before = JSON.stringify(srv.app.world.state.builds);
    const balances = [a.user._id, b.user._id].map((id) => srv.app.world.state.users[id].balance);
    for (const [label, path, body, error] of refusals()) {
      const reply = await srv.post(path, body);
      assert.equal(reply.status, 'error', label);
      assert.match(reply.error, error, label);
    }
    assert.equal(JSON.stringify(srv.app.world.state.builds), before);
    assert.deepEqual([a.user._id, b.user._id].map((id) => srv.app.world.state.users[id].balance), balances);
  });

  it('a top-up pays a quest reward up to the level\'s largest and charges a paid reroll', async () => {
    const player = await srv.player('quester', { level: 4, balance: 600 });
    const balance = () => srv.app.world.state.users[player.user._id].balance;
    assert.equal((await srv.post('/user/topup', { token: player.token, userId: player.user._id, amount: 20000 })).status, 'ok');
    assert.equal(balance(), 20600);
    assert.equal((await srv.post('/user/topup', { token: player.token, userId: player.user._id, amount: -500 })).status, 'ok');
    assert.equal(balance(), 20100);
    const other = await srv.post('/user/topup', { token: player.token, userId: player.user._id, amount: -499 });
    assert.match(other.error, /at least 1 or -500/);
    assert.equal(balance(), 20100);
  });

  it('a used receipt is refused the second time', async () => {
    const receipt = signedReceipt('tx-9', '1st_tarvs_pack');
    assert.equal((await srv.post('/purchase/create', { token: b.token, receipt })).status, 'ok');
    const again = await srv.post('/purchase/create', { token: b.token, receipt });
    assert.match(again.error, /already used/);
    assert.equal(srv.app.world.state.users[b.user._id].balance, 1100);
  });

  it('receipts are refused when the setting does not allow the local store or no key was given', async () => {
    for (const options of [{ rules: { acceptLocalReceipts: false } }, { receiptKey: null }]) {
      const strict = await startServer(options);
      try {
        const c = await strict.player('c');
        const reply = await strict.post('/purchase/create', { token: c.token, receipt: signedReceipt('1', '1st_tarvs_pack') });
        assert.match(reply.error, /not accepted/);
      } finally {
        await strict.close();
      }
    }
  });

  it('money never goes below 0 when rent is due', async () => {
    const poor = await srv.player('poor', { balance: 1 });
    const house = await srv.control('builds', { owner: poor.user._id, typeId: 'apartments', position: { x: 1, y: 1 } });
    srv.app.world.state.builds[house._id].properties.lastRent = 1;
    srv.app.world.state.builds[house._id].fees.land = 50;
    srv.app.world.state.builds[house._id].perksProduce.negative[0].stop = 1;
    srv.app.step();
    assert.equal(srv.app.world.state.users[poor.user._id].balance, 0);
  });

  it('refuses malformed bodies and unknown paths with an error record', async () => {
    for (const [path, body, status, error] of [
      ['/build/list', 'not json', 400, /JSON object/],
      ['/build/list', '[1,2]', 400, /JSON object/],
      ['/no/such/path', {}, 404, /Unknown path/],
    ]) {
      const res = await srv.raw(path, body);
      assert.equal(res.status, status);
      const reply = JSON.parse(res.text);
      assert.equal(reply.status, 'error');
      assert.match(reply.error, error);
    }
  });
});
