'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, socialToken, signedReceipt } = require('./helpers');
const S = require('./shapes');

describe('game rules', () => {
  let srv;
  let sock;
  const state = () => srv.app.world.state;

  before(async () => {
    srv = await startServer({
      rules: { adViewSeconds: 0, racketChance: 1, buildRewardEvery: 2 },
      patch: (seed) => { seed.depositTypes[0].term = 1; },
    });
    sock = await srv.socket();
  });
  after(() => srv.close());

  it('a deposit finishes on the tick, is pushed, and pays principal plus rounded interest', async () => {
    const p = await srv.player('saver', { balance: 900, level: 9 });
    const created = await srv.post('/deposit/create', { token: p.token, amount: 333, depositTypeId: 'deposit-short' });
    assert.equal(created.data.balance, 567);
    assert.equal(created.data.token, p.token);
    const [, pushed] = await sock.waitFor(p.user._id, (u) => u.deposits.length === 1 && u.deposits[0].finished, 4000);
    const collected = await srv.post(`/deposit/${pushed.deposits[0]._id}/apply`, { token: p.token });
    assert.equal(collected.status, 'ok', collected.error);
    assert.equal(collected.data.balance, 567 + 350);
    assert.deepEqual(collected.data.deposits, []);
  });

  it('a heist moves money, keeps the mafia share and tells the victim', async () => {
    const thief = await srv.player('thief', { level: 11, balance: 1000 });
    const victim = await srv.player('victim', { level: 11, balance: 10000 });
    const list = await srv.post('/racket/list', { token: thief.token });
    assert.deepEqual(list.data.map((v) => v._id), [victim.user._id]);
    assert.equal(list.data[0].theftAmount, 1000);
    await sock.waitFor(victim.user._id + '_events', (m) => m.event === 'racketList' && m.data.racketer === thief.user._id);
    const reply = await srv.post(`/racket/${victim.user._id}/apply`, { token: thief.token });
    assert.deepEqual(Object.keys(reply), ['status', 'timestamp']);
    assert.equal(state().users[victim.user._id].balance, 9000);
    assert.equal(state().users[thief.user._id].balance, 1000 - 100 - 200 + 850);
    const [, event] = await sock.waitFor(victim.user._id + '_events', (m) => m.event === 'racketApply');
    assert.deepEqual(event.data, { status: 'success', racketer: thief.user._id, amount: 1000 });
  });

  it('a failed heist answers "error" with a code and the next victims', async () => {
    srv.app.world.seed.rules.racketChance = 0;
    try {
      const thief = await srv.player('thief2', { level: 11, balance: 1000 });
      await srv.player('victim2', { level: 11, balance: 5000 });
      const list = await srv.post('/racket/list', { token: thief.token });
      const reply = await srv.post(`/racket/${list.data[0]._id}/apply`, { token: thief.token });
      assert.equal(reply.status, 'error');
      assert.deepEqual(Object.keys(reply.error), ['code', 'userList']);
      reply.error.userList.forEach((v) => assert.deepEqual(S.keysOf(v, S.VICTIM), { missing: [], extra: [], ordered: true }));
      assert.equal(reply.error.userList.some((v) => v._id === list.data[0]._id), false);
    } finally {
      srv.app.world.seed.rules.racketChance = 1;
    }
  });

  it('the mafia share is exact: 29 percent of 100 stolen keeps 29', async () => {
    const racket = srv.app.world.settings.racket;
    racket.mafiaStolePercent = 29;
    try {
      const thief = await srv.player('thief3', { level: 11, balance: 300 });
      const victim = await srv.player('victim3', { level: 11, balance: 1000 });
      await srv.post('/racket/list', { token: thief.token });
      const reply = await srv.post(`/racket/${victim.user._id}/apply`, { token: thief.token });
      assert.equal(reply.status, 'ok', reply.error);
      assert.equal(state().users[victim.user._id].balance, 900);
      assert.equal(state().users[thief.user._id].balance, 300 - 100 - 200 + 71);
    } finally {
      racket.mafiaStolePercent = 15;
    }
  });

  it('refuses a heist on a listed player who is no longer racketable, taking nothing', async () => {
    const thief = await srv.player('thief4', { level: 11, balance: 1000 });
    const victim = await srv.player('victim4', { level: 11, balance: 5000 });
    await srv.post('/racket/list', { token: thief.token });
    state().users[victim.user._id].balance = srv.app.world.settings.racket.victimMinBalance - 1;
    const reply = await srv.post(`/racket/${victim.user._id}/apply`, { token: thief.token });
    assert.equal(reply.status, 'error');
    assert.match(reply.error, /cannot be racketed/);
    assert.equal(state().users[thief.user._id].balance, 1000 - 100);
  });

  it('refuses a heist the balance does not pay for, taking nothing from either side', async () => {
    const thief = await srv.player('thief5', { level: 11, balance: 299 });
    const victim = await srv.player('victim5', { level: 11, balance: 10000 });
    assert.equal((await srv.post('/racket/list', { token: thief.token })).status, 'ok');
    const reply = await srv.post(`/racket/${victim.user._id}/apply`, { token: thief.token });
    assert.match(reply.error, /Not enough money: 200 needed, 199 available/);
    assert.deepEqual([thief, victim].map((p) => state().users[p.user._id].balance), [199, 10000]);
  });

  it('one open deposit at a time, collected once from its finish time on', async () => {
    const p = await srv.player('saver2', { balance: 5000, level: 9 });
    const first = await srv.post('/deposit/create', { token: p.token, amount: 1000, depositTypeId: 'deposit-day' });
    assert.equal(first.status, 'ok', first.error);
    const second = await srv.post('/deposit/create', { token: p.token, amount: 500, depositTypeId: 'deposit-day' });
    assert.match(second.error, /open deposit/);
    const id = first.data.deposits[0]._id;
    assert.match((await srv.post(`/deposit/${id}/apply`, { token: p.token })).error, /term/);
    const deposit = state().users[p.user._id].deposits[0];
    deposit.finish = Math.floor(Date.now() / 1000);  // the clock has reached it; the tick may not have marked it yet
    deposit.finished = false;
    const collected = await srv.post(`/deposit/${id}/apply`, { token: p.token });
    assert.equal(collected.status, 'ok', collected.error);
    assert.equal(collected.data.balance, 4000 + 1120);
    assert.match((await srv.post(`/deposit/${id}/apply`, { token: p.token })).error, /Unknown deposit/);
    assert.equal(state().users[p.user._id].balance, 4000 + 1120);
    const again = await srv.post('/deposit/create', { token: p.token, amount: 500, depositTypeId: 'deposit-day' });
    assert.equal(again.status, 'ok', again.error);
  });

  it('an advert view confirmed by the advert stand-in credits its amount', async () => {
    const p = await srv.player('viewer', { balance: 0, level: 2 });
    const view = await srv.post('/ads/startview', { token: p.token, name: 'fixed' });
    assert.equal(view.data.amount, 100);
    assert.equal((await srv.post(`/ads/${view.data._id}/confirm`, { token: p.token })).status, 'ok');
    await sock.waitFor(p.user._id + '_ads', (m) => m.data._id === view.data._id, 3000);
    assert.equal(state().users[p.user._id].balance, 100);
  });

  it('sales earn half the cost at the transport centre and put a level reward on the building', async () => {
    const p = await srv.player('seller', { balance: 0 });
    const farm = await srv.control('builds', { owner: p.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 5 });
    const line = farm.perksProduce.positive[0]._id;
    assert.equal((await srv.post(`/build/${farm._id}/perksell`, { token: p.token, perkId: line, count: 2 })).status, 'ok');
    assert.equal(state().users[p.user._id].balance, 20);
    const [, rewarded] = await sock.waitFor(farm._id, (b) => b.reward);
    assert.deepEqual(Object.keys(rewarded.reward), ['count', 'experience']);
    assert.equal((await srv.post(`/build/${farm._id}/claimreward`, { token: p.token })).status, 'ok');
    const [, levelled] = await sock.waitFor(farm._id, (b) => b.level === 2 && !b.reward);
    assert.equal(levelled.perksProduce.positive[0].producedCount, 3);
    assert.equal(state().users[p.user._id].experience, 10);
  });

  it('a sale at an odd cost pays half of it over the whole sale, rounded half to even', async () => {
    const grain = srv.app.world.perk('grain');
    const cost = grain.cost;
    grain.cost = 15;
    try {
      for (const [count, paid] of [[1, 8], [3, 22], [2, 15]]) {
        const p = await srv.player(`odd-seller-${count}`, { balance: 0 });
        const farm = await srv.control('builds', { owner: p.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 5 });
        const reply = await srv.post(`/build/${farm._id}/perksell`, { token: p.token, perkId: farm.perksProduce.positive[0]._id, count });
        assert.equal(reply.status, 'ok', reply.error);
        assert.equal(state().users[p.user._id].balance, paid, `${count} units`);
      }
    } finally {
      grain.cost = cost;
    }
  });

  it('a one-off purchase fills the need and pays the seller', async () => {
    const buyer = await srv.player('buyer', { balance: 1000, level: 7 });
    const seller = await srv.player('farmer', { balance: 0 });
    const farm = await srv.control('builds', { owner: seller.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 5 });
    const mill = await srv.control('builds', { owner: buyer.user._id, typeId: 'mill', position: { x: 1, y: 1 } });
    const reply = await srv.post(`/build/${mill._id}/perkbuy`, { token: buyer.token, perkId: mill.perksProduce.negative[0]._id, sellerPerkId: farm.perksProduce.positive[0]._id, sellerBuildId: farm._id, count: 2 });
    assert.equal(reply.status, 'ok', reply.error);
    assert.equal(state().users[buyer.user._id].balance, 960);
    assert.equal(state().users[seller.user._id].balance, 40);
    assert.equal(state().builds[mill._id].perksProduce.negative[0].opponentPerkCountBought, 2);
    assert.equal(state().builds[mill._id].perksProduce.negative[0].progress, 50);
  });

  it('experience raises the level and leaves a reward that can be claimed', async () => {
    const p = await srv.player('climber', { balance: 5000 });
    const street = p.street;
    await srv.post('/build/create', { token: p.token, streetId: street._id, typeId: 'apartments', position: { x: 1, y: 1, angle: 0 }, withStart: true });
    const build = Object.values(state().builds).find((b) => b.owner === p.user._id);
    build.building.finish = 0;
    srv.app.step();
    await sock.waitFor(p.user._id, (u) => u.level === 1 && u.experience === 80);
    state().users[p.user._id].experience = 99;
    await srv.control('builds', { owner: p.user._id, typeId: 'farm', position: { x: 1, y: 2 }, built: false });
    const farm = Object.values(state().builds).find((b) => b.owner === p.user._id && b.typeId === 'farm');
    farm.building.finish = 0;
    srv.app.step();
    const [, up] = await sock.waitFor(p.user._id, (u) => u.level === 2);
    const reward = up.rewards.find((r) => r.name === 'levelUp');
    assert.equal(reward.amount, 200);
    const claimed = await srv.post('/user/claimreward', { token: p.token, rewardId: reward._id });
    assert.equal(claimed.data.rewards.some((r) => r._id === reward._id), false);
    assert.equal(claimed.data.balance, up.balance + reward.amount);
  });

  it('the first sign-in of a day leaves a login reward', async () => {
    await srv.post('/user/signup', { login: 'daily', password: 'x', name: 'New Corporation' });
    const reply = await srv.post('/user/signin', { login: 'daily', password: 'x', ptoken: null, loginRewardAdmin: false });
    const reward = reply.data.rewards.find((r) => r.name === 'loginReward');
    assert.deepEqual(reward.data, { days: 1 });
    assert.equal(reward.amount, 100);
    const again = await srv.post('/user/signin', { login: 'daily', password: 'x', ptoken: null, loginRewardAdmin: false });
    assert.equal(again.data.rewards.filter((r) => r.name === 'loginReward').length, 1);
  });

  it('a reset without login rewards grants none until the next reset', async () => {
    const signin = (login) => srv.post('/user/signin', { login, password: 'x', ptoken: null, loginRewardAdmin: false });
    await srv.control('reset', { loginRewards: false });
    await srv.post('/user/signup', { login: 'quiet', password: 'x', name: 'Quiet Corporation' });
    assert.equal((await signin('quiet')).data.rewards.some((r) => r.name === 'loginReward'), false);
    await srv.control('reset');
    await srv.post('/user/signup', { login: 'quiet', password: 'x', name: 'Quiet Corporation' });
    assert.equal((await signin('quiet')).data.rewards.some((r) => r.name === 'loginReward'), true);
  });

  it('the series of daily sign-ins goes on after its reward was claimed', async () => {
    const signin = (login) => srv.post('/user/signin', { login, password: 'x', ptoken: null, loginRewardAdmin: false });
    const loginReward = (reply) => reply.data.rewards.find((r) => r.name === 'loginReward');
    await srv.post('/user/signup', { login: 'series', password: 'x', name: 'Series Corporation' });
    const first = await signin('series');
    assert.deepEqual(loginReward(first).data, { days: 1 });
    await srv.post('/user/claimreward', { token: first.data.token, rewardId: loginReward(first)._id });
    state().users[first.data._id].signins.last -= 86400;  // that sign-in was yesterday
    assert.deepEqual(loginReward(await signin('series')).data, { days: 2 });

    await srv.control('players', { login: 'eight-days', password: 'x', loginStreak: 8 });
    assert.deepEqual(loginReward(await signin('eight-days')).data, { days: 9 });
  });

  it('a social login signs in to the linked account', async () => {
    const p = await srv.player('linked');
    await srv.post('/user/edit', { token: p.token, social: { name: 'FaceBook', login: 'fb-77', password: 'fb-77', delete: false }, socialToken: socialToken('fb-77') });
    const reply = await srv.post('/user/signin', { login: 'fb-77', password: 'fb-77', ptoken: null, loginRewardAdmin: false, socialToken: socialToken('fb-77') });
    assert.equal(reply.data._id, p.user._id);
    await srv.post('/user/edit', { token: p.token, social: { name: 'FaceBook', login: 'fb-77', password: null, delete: true } });
    assert.equal((await srv.post('/user/signin', { login: 'fb-77', password: 'fb-77', socialToken: socialToken('fb-77') })).status, 'error');
  });

  it('links and signs in a social account only with a token signed by the social key', async () => {
    const p = await srv.player('proven');
    const link = (token) => srv.post('/user/edit', { token: p.token, social: { name: 'FaceBook', login: 'fb-proof', password: 'fb-proof', delete: false }, socialToken: token });
    for (const [label, token] of [['no token', undefined], ['a token of another id', socialToken('fb-other')], ['a token under another key', socialToken('fb-proof', 'forged-key')], ['a number', 7]]) {
      const reply = await link(token);
      assert.equal(reply.status, 'error', label);
      assert.match(reply.error, /could not be verified/, label);
    }
    assert.deepEqual(state().users[p.user._id].socials, [], 'nothing linked');
    assert.equal((await link(socialToken('fb-proof'))).status, 'ok');
    const signin = (token) => srv.post('/user/signin', { login: 'fb-proof', password: 'fb-proof', ptoken: null, loginRewardAdmin: false, socialToken: token });
    for (const token of [null, socialToken('fb-proof', 'forged-key')]) assert.match((await signin(token)).error, /Unknown login/);
    assert.equal((await signin(socialToken('fb-proof'))).data._id, p.user._id);
  });

  it('a server without a social key links no social account', async () => {
    const keyless = await startServer({ socialKey: null });
    try {
      const p = await keyless.player('keyless');
      const reply = await keyless.post('/user/edit', { token: p.token, social: { name: 'FaceBook', login: 'fb-k', password: 'fb-k' }, socialToken: socialToken('fb-k') });
      assert.match(reply.error, /could not be verified/);
    } finally {
      await keyless.close();
    }
  });

  it('a colour or building pack sets what it bought and pushes the profile', async () => {
    for (const [productId, bought] of [
      ['1st_fence_pack', (u) => u.assets.fencingColor && !u.assets.dwellersColor],
      ['1st_suit_pack', (u) => u.assets.dwellersColor && !u.assets.fencingColor],
      ['2st_build_pack', (u) => u.builds.some((b) => b.typeId === '0c7838bd-6b74-4fe5-893e-43a9c2c60612')],
    ]) {
      const p = await srv.player('buyer-' + productId);
      const pushed = sock.waitFor(p.user._id, bought, 3000);
      const reply = await srv.post('/purchase/create', { token: p.token, receipt: signedReceipt('tx-' + productId, productId) });
      assert.equal(reply.status, 'ok', reply.error);
      await pushed;
      assert.ok(bought(state().users[p.user._id]), productId);
    }
  });

  it('bankruptcy removes the buildings and resets the money; a full reset also the street', async () => {
    const p = await srv.player('broke', { balance: 3 });
    const b = await srv.control('builds', { owner: p.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    assert.equal((await srv.post('/user/bankrupt', { token: p.token, full: false })).status, 'ok');
    await sock.waitFor(p.user.regionId, (m) => m.event === 'buildDestroyDone' && m.data.buildId === b._id);
    assert.equal(state().users[p.user._id].balance, srv.seed.settings.userInitialBalance);
    assert.ok(state().streets[p.street._id]);
    await srv.post('/user/bankrupt', { token: p.token, full: true });
    assert.equal(state().streets[p.street._id], undefined);
  });

  it('a partial reset acts only on the caller: another player keeps his buildings, money, rewards and street', async () => {
    const p = await srv.player('restarter', { balance: 3 });
    const q = await srv.player('neighbour', { balance: 7000, level: 5, rewards: [{ name: 'topScores', amount: 50 }] });
    const mine = await srv.control('builds', { owner: p.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    const theirs = await srv.control('builds', { owner: q.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    assert.equal((await srv.post('/user/bankrupt', { token: p.token, full: false })).status, 'ok');
    assert.equal(state().builds[mine._id], undefined);
    assert.ok(state().builds[theirs._id]);
    const other = state().users[q.user._id];
    assert.deepEqual([other.balance, other.level, other.rewards.length], [7000, 5, 1]);
    assert.ok(state().streets[q.street._id]);
    assert.ok(state().streets[p.street._id], 'a partial reset keeps the caller\'s street');
  });

  it('the board is recalculated when the game day ends, shows the asker his own login and logs place changes', async () => {
    const first = await srv.player('leader', { name: 'Leader Corp', level: 9, experience: 20000 });
    const second = await srv.player('runner', { name: 'Runner Corp', level: 9, experience: 20000 });
    const regionId = first.user.regionId;
    state().users[first.user._id].rating = 500;
    state().users[second.user._id].rating = 400;
    await srv.control('board', { regionId });
    state().users[second.user._id].rating = 600;
    const board = async (p) => (await srv.post(`/region/${regionId}/topUsers`, { token: p.token, limit: 3 })).data;
    const before = await board(first);
    assert.equal(before.users.length, 3);
    assert.deepEqual(before.users.slice(0, 2).map((u) => [u.userId, u.user]),
      [[first.user._id, 'leader'], [second.user._id, 'Runner Corp']], 'a snapshot: the new rating waits for the recalculation');
    assert.ok(before.nextCalc > Math.floor(Date.now() / 1000) - 1);

    const region = state().regions.find((r) => r._id === regionId);
    const next = region.day.day + 1;
    await srv.control('day', { regionId, time: region.day.duration - 1 });
    await sock.waitFor(regionId, (m) => m.event === 'dayEnd' && m.data.day === next, 4000);
    const after = await board(second);
    assert.deepEqual(after.users.slice(0, 2).map((u) => [u.userId, u.user]), [[second.user._id, 'runner'], [first.user._id, 'Leader Corp']]);
    assert.ok(after.nextCalc >= before.nextCalc);
    const events = async (p) => (await srv.post('/user/log', { token: p.token, limit: 10 })).data.logs.map((l) => l.eventName);
    assert.ok((await events(second)).includes('user_topchange_up'));
    assert.ok((await events(first)).includes('user_topchange_down'));
  });

  it('daily summaries are the region\'s game days, today first', async () => {
    const p = await srv.player('summed', { rewards: [{ name: 'levelUp', amount: 40 }] });
    const rewardId = state().users[p.user._id].rewards[0]._id;
    assert.equal((await srv.post('/user/claimreward', { token: p.token, rewardId })).status, 'ok');
    assert.equal((await srv.post('/user/claimreward', { token: p.token, rewardId })).status, 'error', 'a reward pays once');
    const days = async () => (await srv.post('/user/summarize', { token: p.token, days: 2 })).data;
    const today = await days();
    assert.deepEqual(today.map((d) => d.rewards), [40, 0]);
    const region = state().regions.find((r) => r._id === p.user.regionId);
    assert.equal(today[0].to - today[0].from + 1, region.day.duration);
    assert.equal(today[1].to + 1, today[0].from);
    const next = region.day.day + 1;
    await srv.control('day', { regionId: region._id, time: region.day.duration - 1 });
    await sock.waitFor(region._id, (m) => m.event === 'dayEnd' && m.data.day === next, 4000);
    assert.deepEqual((await days()).map((d) => d.rewards), [0, 40]);
  });
});
