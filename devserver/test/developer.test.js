'use strict';
// The developers' calls: the level cheat and unbounded top-ups for accounts the rules name as developers, the
// form-encoded sign-up of the server test, and the advert network's signed reward call.
const crypto = require('crypto');
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('./helpers');

const ADS_KEY = 'test-ads-key';
// The player's profile as his own sign-in answers it.
const profile = async (srv, login) => (await srv.post('/user/signin', { login, password: 'pw-' + login })).data;

describe('developer accounts', () => {
  let srv;
  let dev;
  let player;
  before(async () => {
    srv = await startServer({ adsKey: ADS_KEY });
    dev = await srv.player('dev-1');
    player = await srv.player('player-1');
    await srv.control('developers', { logins: ['dev-1'] });
  });
  after(() => srv.close());

  it('a developer sets his own level and tops up above the quest bound', async () => {
    assert.equal((await srv.post('/user/levelup', { token: dev.token, userId: dev.user._id, level: 8 })).status, 'ok');
    assert.equal((await srv.post('/user/topup', { token: dev.token, userId: dev.user._id, amount: 100000 })).status, 'ok');
    const info = await profile(srv, 'dev-1');
    assert.equal(info.level, 8);
    assert.equal(info.balance, dev.user.balance + 100000);
  });

  it('refuses the same calls for a player, and a developer\'s call on another account', async () => {
    const cases = [
      ['/user/levelup', { token: player.token, userId: player.user._id, level: 8 }, /developer accounts only/],
      ['/user/topup', { token: player.token, userId: player.user._id, amount: 100000 }, /at most/],
      ['/user/levelup', { token: dev.token, userId: player.user._id, level: 8 }, /own account/],
      ['/user/levelup', { token: dev.token, userId: dev.user._id, level: 100000 }, /level/],
    ];
    for (const [path, body, error] of cases) {
      const reply = await srv.post(path, body);
      assert.equal(reply.status, 'error', path);
      assert.match(reply.error, error, path);
    }
    const info = await profile(srv, 'player-1');
    assert.equal(info.level, player.user.level);
    assert.equal(info.balance, player.user.balance);
  });

  it('a reset forgets the developers', async () => {
    await srv.control('reset');
    const again = await srv.player('dev-1');
    assert.equal((await srv.post('/user/levelup', { token: again.token, userId: again.user._id, level: 3 })).status, 'error');
  });
});

describe('the form-encoded sign-up and the advert reward call', () => {
  let srv;
  before(async () => { srv = await startServer({ adsKey: ADS_KEY }); });
  after(() => srv.close());

  const form = (fields) => ({ headers: { 'Content-Type': 'application/x-www-form-urlencoded' }, body: new URLSearchParams(fields).toString() });

  it('signs up from a form, and takes a form on no other path', async () => {
    const reply = await srv.raw('/user/signup', '', form({ login: 'someLogin4', password: 'boat Lime&8', name: 'someName4' }));
    const signup = JSON.parse(reply.text);
    assert.equal(signup.status, 'ok');
    const signin = await srv.post('/user/signin', { login: 'someLogin4', password: 'boat Lime&8' });
    assert.equal(signin.status, 'ok');
    assert.equal(signin.data.name, 'someName4');
    const again = JSON.parse((await srv.raw('/user/signup', '', form({ login: 'someLogin4', password: 'x' }))).text);
    assert.match(again.error, /already taken/);
    const edit = await srv.raw('/user/edit', '', form({ token: signin.data.token, name: 'x' }));
    assert.equal(edit.status, 400);
  });

  it('credits a verified reward once and nothing for a signature that does not verify', async () => {
    const p = await srv.player('viewer');
    const sign = (sid, oid, key = ADS_KEY) => crypto.createHmac('sha256', key).update(`${sid}|${oid}`).digest('hex');
    const reward = async (query) => JSON.parse((await (await fetch(`${srv.base}/ads/reward?${new URLSearchParams(query)}`)).text()));
    const balance = async () => (await profile(srv, 'viewer')).balance;
    const start = await balance();
    for (const hmac of ['test-signature', sign(p.user._id, 'o1', 'other-key'), '']) {
      const reply = await reward({ tester: 1, sid: p.user._id, oid: 'o1', hmac });
      assert.equal(reply.status, 'error', hmac);
    }
    assert.equal(await balance(), start);
    assert.equal((await reward({ tester: 1, sid: p.user._id, oid: 'o1', hmac: sign(p.user._id, 'o1') })).status, 'ok');
    const paid = await balance();
    assert.ok(paid > start);
    assert.equal((await reward({ tester: 1, sid: p.user._id, oid: 'o1', hmac: sign(p.user._id, 'o1') })).status, 'error');
    assert.equal(await balance(), paid);
  });
});
