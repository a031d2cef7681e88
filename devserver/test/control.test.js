'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, sleep } = require('./helpers');

describe('control interface', () => {
  let srv;

  before(async () => { srv = await startServer(); });
  after(() => srv.close());

  it('creates players who can sign in, and buildings on their streets', async () => {
    const p = await srv.player('ctl', { balance: 777, level: 3 });
    assert.equal(p.user.balance, 777);
    assert.equal(p.street.owner, p.user._id);
    const signin = await srv.post('/user/signin', { login: 'ctl', password: 'pw-ctl', ptoken: null, loginRewardAdmin: false });
    assert.equal(signin.data.level, 3);
    const build = await srv.control('builds', { owner: p.user._id, typeId: 'mill', position: { x: 1, y: 2, angle: 180 }, level: 2 });
    assert.equal(build.level, 2);
    assert.equal(build.building.progress, 100);
    assert.equal(build.started, true);
    const pending = await srv.control('builds', { owner: p.user._id, typeId: 'mill', position: { x: 1, y: 3 }, built: false });
    assert.equal(pending.building.progress, 0);
  });

  it('stores a street name as sent, a lone surrogate too', async () => {
    const p = await srv.player('poisoner', { street: { name: 'Dock \ud800' } });
    assert.equal(p.street.name, 'Dock \ud800');
    const list = await srv.raw('/street/list', { token: p.token, regionId: p.user.regionId, limit: 40 });
    assert.ok(list.text.includes('"name":"Dock \\ud800"'), 'sent as an escape');
  });

  it('gives an existing player money, a level and experience, and pushes his profile', async () => {
    const p = await srv.player('granted', { balance: 10 });
    const sock = await srv.socket();
    const granted = await srv.control('players/grant', { userId: p.user._id, balance: 5000, level: 8, experience: 40 });
    assert.deepEqual([granted.balance, granted.level, granted.experience], [5000, 8, 40]);
    const [, pushed] = await sock.waitFor(p.user._id, (m) => m.level === 8);
    assert.equal(pushed.balance, 5000);
    const kept = await srv.control('players/grant', { userId: p.user._id, level: 7 });
    assert.deepEqual([kept.balance, kept.level, kept.experience], [5000, 7, 40], 'fields not given stay');
    const signin = await srv.post('/user/signin', { login: 'granted', password: 'pw-granted', ptoken: null, loginRewardAdmin: false });
    assert.equal(signin.data.level, 7);
    for (const bad of [{ userId: 'nobody', level: 2 }, { userId: p.user._id, level: -1 }, { level: 2 }])
      assert.equal((await srv.post('/_control/players/grant', bad)).status, 'error');
  });

  it('makes the next reply of a path fail in each way, once', async () => {
    const p = await srv.player('faulty');
    const body = { token: p.token };
    const cases = [
      [{ kind: 'error', error: 'boom' }, (res) => { assert.equal(res.status, 200); assert.deepEqual(Object.keys(JSON.parse(res.text)), ['status', 'error', 'timestamp']); assert.equal(JSON.parse(res.text).error, 'boom'); }],
      [{ kind: 'html' }, (res) => { assert.match(res.type, /text\/html/); assert.match(res.text, /^<!DOCTYPE html>/); }],
      [{ kind: 'http500', error: 'down' }, (res) => { assert.equal(res.status, 500); assert.equal(JSON.parse(res.text).status, 'error'); }],
    ];
    for (const [fault, check] of cases) {
      await srv.control('faults', { path: '/perk/list', ...fault });
      check(await srv.raw('/perk/list', body));
      assert.equal((await srv.post('/perk/list', body)).status, 'ok', 'the fault applies only once');
    }
  });

  it('delays a reply, can leave one unanswered and can cut one', async () => {
    const p = await srv.player('slow');
    await srv.control('faults', { path: '/perk/list', kind: 'delay', ms: 300 });
    const started = Date.now();
    assert.equal((await srv.post('/perk/list', { token: p.token })).status, 'ok');
    assert.ok(Date.now() - started >= 280);

    await srv.control('faults', { path: '/city/list', kind: 'hang' });
    const controller = new AbortController();
    const hung = srv.raw('/city/list', { token: p.token }, { signal: controller.signal }).then(() => 'answered', () => 'aborted');
    const raced = await Promise.race([hung, sleep(400).then(() => 'waiting')]);
    assert.equal(raced, 'waiting');
    controller.abort();
    assert.equal(await hung, 'aborted');

    await srv.control('faults', { path: '/city/list', kind: 'drop' });
    assert.equal(await srv.raw('/city/list', { token: p.token }).then(() => 'answered', () => 'cut'), 'cut');
    assert.equal((await srv.post('/city/list', { token: p.token })).status, 'ok', 'the fault applies only once');
  });

  it('pushes any payload on any channel', async () => {
    const sock = await srv.socket();
    await srv.control('push', { channel: 'anything_ads', payload: { event: 'x', data: [1, 'two'] } });
    const [text] = await sock.waitFor('anything_ads');
    assert.equal(text, '["anything_ads",{"event":"x","data":[1,"two"]}]');
  });

  it('sets a region\'s day, pushes the region record, and ends the day at its length', async () => {
    const sock = await srv.socket();
    const day = await srv.control('day', { regionId: 'region-hill', duration: 20, time: 18 });
    assert.deepEqual(day, { duration: 20, day: srv.app.world.region('region-hill').day.day, time: 18 });
    const [, pushed] = await sock.waitFor('region-hill', (m) => m._id === 'region-hill' && m.day.duration === 20);
    assert.ok(pushed.day.time >= 18);
    const [, ended] = await sock.waitFor('region-hill', (m) => m.event === 'dayEnd', 5000);
    assert.equal(ended.data.day, day.day + 1);
    const [, next] = await sock.waitFor('region-hill', (m) => m._id === 'region-hill' && m.day.day === day.day + 1, 2000);
    assert.ok(next.day.time < 20, 'the new day starts over');
    assert.equal((await srv.post('/_control/day', { regionId: 'region-hill', time: 20 })).status, 'error', 'time within the day');
    assert.equal((await srv.post('/_control/day', { regionId: 'nowhere' })).status, 'error');
  });

  it('lists the received requests with their bodies, secrets hidden', async () => {
    await srv.control('requests/clear');
    await srv.post('/user/signin', { login: 'ctl', password: 'pw-ctl', ptoken: 'p', loginRewardAdmin: false });
    await srv.post('/settings/list', { name: null });
    await srv.post('/user/signin', { login: 'fb-secret', password: 'fb-secret', socialToken: 't' });
    await srv.post('/user/edit', { token: 'x', social: { name: 'FaceBook', login: 'fb-secret', password: 'fb-secret', delete: false }, socialToken: 't' });
    const { requests } = await srv.control('requests');
    assert.deepEqual(requests.map((r) => r.path), ['/user/signin', '/settings/list', '/user/signin', '/user/edit']);
    assert.deepEqual(requests[0].body, { login: 'ctl', password: '[redacted]', ptoken: 'p', loginRewardAdmin: false });
    assert.deepEqual(requests[1].body, { name: null });
    assert.deepEqual(requests[2].body, { login: '[redacted]', password: '[redacted]', socialToken: '[redacted]' }, 'a social id is a secret');
    assert.deepEqual(requests[3].body.social, { name: 'FaceBook', login: '[redacted]', password: '[redacted]', delete: false });
    assert.equal(requests[0].method, 'POST');
  });

  it('reset brings back the seed state', async () => {
    await srv.control('reset');
    const reply = await srv.post('/user/signin', { login: 'ctl', password: 'pw-ctl' });
    assert.equal(reply.status, 'error');
    const regions = srv.app.world.state.regions;
    assert.ok(regions.every((r) => r.user.count === 0));
  });

  it('changes a numeric rule until the next reset and refuses unknown or non-numeric ones', async () => {
    const before = srv.app.world.rules.rentIntervalSeconds;
    await srv.control('rules', { rentIntervalSeconds: 3600 });
    assert.equal(srv.app.world.rules.rentIntervalSeconds, 3600);
    for (const body of [{}, { noSuchRule: 1 }, { rentIntervalSeconds: 'soon' }, { rentIntervalSeconds: -1 }, { permissions: 1 }])
      assert.equal((await srv.post('/_control/rules', body)).status, 'error', JSON.stringify(body));
    await srv.control('reset');
    assert.equal(srv.app.world.rules.rentIntervalSeconds, before);
  });

  it('is not there without --control', async () => {
    const plain = await startServer({ control: false });
    try {
      const res = await plain.raw('/_control/reset', {});
      assert.equal(res.status, 404);
    } finally {
      await plain.close();
    }
  });
});
