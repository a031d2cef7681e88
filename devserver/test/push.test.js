'use strict';
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer } = require('./helpers');
const S = require('./shapes');

// The client cuts the payload out of the raw array by the channel name's length.
function cutPayload(text, channel) {
  return text.substr(channel.length + 4, text.length - channel.length - 5);
}

function assertCompact(text, channel) {
  assert.equal(text, JSON.stringify(JSON.parse(text)), 'frame is not compact JSON');
  assert.ok(text.startsWith(`["${channel}",`));
  JSON.parse(cutPayload(text, channel));
}

describe('pushes', () => {
  let srv;
  let sock;
  let a;
  let b;

  before(async () => {
    srv = await startServer({
      rules: { destroySeconds: 1, raidActivationSeconds: 0, streetSecurityBase: 1, dayPushSeconds: 1 },
      patch: (seed) => { seed.buildTypes.find((t) => t._id === 'farm').buildingTime = 1; },
    });
    sock = await srv.socket();
    a = await srv.player('pusha', { level: 11, balance: 20000 });
    b = await srv.player('pushb', { level: 11, balance: 20000, street: { x: 2 } });
  });
  after(() => srv.close());

  it('a new building goes to the region, its own channel and the owner\'s profile', async () => {
    const region = a.user.regionId;
    const reply = await srv.post('/build/create', { token: a.token, streetId: a.street._id, typeId: 'farm', position: { x: 1, y: 4, angle: 90 }, withStart: true });
    assert.equal(reply.status, 'ok');
    const [text, msg] = await sock.waitFor(region, (m) => m.event === 'newBuild');
    assertCompact(text, region);
    const build = msg.data.buildData;
    assertShape(build, S.BUILD);
    assert.deepEqual(build.position, { x: 1, y: 4, angle: 90 });
    assert.equal(build.owner, a.user._id);
    const [ownText, own] = await sock.waitFor(build._id);
    assertCompact(ownText, build._id);
    assert.equal(own._id, build._id);
    const [profileText, profile] = await sock.waitFor(a.user._id, (p) => p.balance === 20000 - 300);
    assertCompact(profileText, a.user._id);
    assert.equal('token' in profile, false);
    assertShape(profile, S.PROFILE.filter((k) => !['token', 'login', 'socials'].includes(k)));

    const [, done] = await sock.waitFor(region, (m) => m.event === 'newBuildDone' && m.data.buildData._id === build._id, 4000);
    assert.equal(done.data.buildData.building.progress, 100);
    assert.equal(done.data.buildData.started, true);
    assert.ok(done.data.buildData.perksProduce.positive[0].finish > 0);
  });

  it('a new street is announced to the region with its slot and owner', async () => {
    const signup = await srv.post('/user/signup', { login: 'pushc', password: 'pw-pushc', name: 'C' });
    const c = signup.data;
    const taken = Object.values(srv.app.world.state.streets).filter((st) => st.regionId === c.regionId).map((st) => st.position.x);
    let free = 1;
    while (taken.includes(free)) free++;
    const reply = await srv.post('/street/create', { token: c.token, regionId: c.regionId, name: c._id, description: 'd', matrix: { x: 1, y: 1000 }, position: { x: free, y: 1 } });
    assert.equal(reply.status, 'ok');
    const [text, msg] = await sock.waitFor(c.regionId, (m) => m.event === 'newUser' && m.data.userId === c._id && m.data.street);
    assertCompact(text, c.regionId);
    assert.deepEqual(msg.data, { userId: c._id, street: reply.data });
    const [, made] = await sock.waitFor(a.user.regionId, (m) => m.event === 'newUser' && m.data.userId === b.user._id);
    assert.equal(made.data.street.owner, b.user._id, 'a street made by the control interface is announced too');
  });

  it('demolition is pushed as buildDestroy and then buildDestroyDone', async () => {
    const build = await srv.control('builds', { owner: a.user._id, typeId: 'farm', position: { x: 1, y: 5 } });
    const region = a.user.regionId;
    assert.equal((await srv.post(`/build/${build._id}/destroy`, { token: a.token, momentum: false })).status, 'ok');
    const [, start] = await sock.waitFor(region, (m) => m.event === 'buildDestroy' && m.data.buildData._id === build._id);
    assert.ok(start.data.buildData.destroying);
    const [text, done] = await sock.waitFor(region, (m) => m.event === 'buildDestroyDone' && m.data.buildId === build._id, 4000);
    assert.deepEqual(done.data, { buildId: build._id });
    assertCompact(text, region);
    assert.equal(srv.app.world.state.builds[build._id], undefined);
  });

  it('a cancelled construction disappears with buildDestroyDone and a full refund', async () => {
    const before = srv.app.world.state.users[a.user._id].balance;
    const build = await srv.control('builds', { owner: a.user._id, typeId: 'mill', position: { x: 1, y: 6 }, built: false });
    assert.equal((await srv.post(`/build/${build._id}/cancel`, { token: a.token })).status, 'ok');
    await sock.waitFor(a.user.regionId, (m) => m.event === 'buildDestroyDone' && m.data.buildId === build._id);
    assert.equal(srv.app.world.state.users[a.user._id].balance, before + 600);
  });

  it('rent prices, rental orders and their acceptance reach the region and the two players', async () => {
    const region = a.user.regionId;
    await srv.post(`/street/${a.street._id}/rentprice`, { token: a.token, price: 30, position: { x: 1, y: 11 } });
    const [, price] = await sock.waitFor(region, (m) => m.event === 'rentPrice');
    assert.deepEqual(price.data, { streetId: a.street._id, x: 1, y: 11, rent: 30 });

    assert.equal((await srv.post('/build/create', { token: b.token, streetId: a.street._id, typeId: '89e1817e-fe23-431d-b8e0-eaa6ff4665c1', position: { x: 1, y: 11, angle: 0 }, withStart: true })).status, 'ok');
    const [, order] = await sock.waitFor(region, (m) => m.event === 'newBuildOrder');
    assert.equal(order.data.buildData.location.streetId, a.street._id);
    assert.deepEqual([order.data.buildData.position.x, order.data.buildData.position.y], [1, 11]);
    const [eventsText, rentOrder] = await sock.waitFor(a.user._id + '_events', (m) => m.event === 'rentOrder');
    assertCompact(eventsText, a.user._id + '_events');
    assert.deepEqual(rentOrder.data, { streetId: a.street._id, x: 1, y: 11 });

    const list = await srv.post('/build/order/list', { token: a.token, streetId: a.street._id, position: { x: 1, y: 11 } });
    const applied = await srv.post(`/build/order/${list.data.orders[0]._id}/apply`, { token: a.token });
    assert.equal(applied.status, 'ok');
    const [, newBuild] = await sock.waitFor(region, (m) => m.event === 'newBuild' && m.data.buildData.owner === b.user._id);
    assert.equal(newBuild.data.buildData.location.streetId, a.street._id);
    const [, apply] = await sock.waitFor(b.user._id + '_events', (m) => m.event === 'rentOrderApply');
    assert.deepEqual(apply.data, { streetId: a.street._id, x: 1, y: 11 });
  });

  it('raid orders, cancellation and the finished raid reach the right players', async () => {
    const target = await srv.control('builds', { owner: a.user._id, typeId: 'farm', position: { x: 1, y: 9 } });
    assert.equal((await srv.post(`/raidorders/${target._id}/create`, { token: b.token })).status, 'ok');
    await sock.waitFor(a.user._id + '_events', (m) => m.event === 'raidOrderCreate');
    const [, raided] = await sock.waitFor(target._id, (x) => x.raids.list.length === 1);
    assert.equal(raided.raids.list[0].raiderId, b.user._id);
    assert.deepEqual(Object.keys(raided.raids.list[0]), ['_id', 'raiderId', 'activation', 'cancelation']);

    assert.equal((await srv.post(`/raidorders/${target._id}/cancel`, { token: a.token, all: true })).status, 'ok');
    const [, cancel] = await sock.waitFor(b.user._id + '_events', (m) => m.event === 'raidOrderCancel');
    assert.deepEqual(cancel.data, { buildId: target._id });

    srv.app.world.state.builds[target._id].raids.canCancel = true;
    srv.app.world.state.builds[target._id].raids.canCancelTimestamp = 0;
    await srv.post(`/raidorders/${target._id}/create`, { token: b.token });
    await new Promise((r) => setTimeout(r, 1100));
    const moved = await srv.post(`/raidorders/${target._id}/apply`, { token: b.token, streetId: b.street._id, position: { x: 1, y: 2, angle: 45 } });
    assert.equal(moved.status, 'ok', moved.error);
    assertShape(moved.data, S.BUILD);
    assert.equal(moved.data.owner, b.user._id);
    assert.equal(moved.data.location.streetId, b.street._id);
    const [, applied] = await sock.waitFor(a.user._id + '_events', (m) => m.event === 'raidOrderApply');
    assert.deepEqual(applied.data, { buildId: target._id, newOwner: b.user._id });
  });

  it('a raid order that becomes active is pushed again on its building channel', async () => {
    const target = await srv.control('builds', { owner: a.user._id, typeId: 'farm', position: { x: 1, y: 7 } });
    assert.equal((await srv.post(`/raidorders/${target._id}/create`, { token: b.token })).status, 'ok');
    const pushes = () => sock.on(target._id).filter(([, x]) => x.raids.list.length === 1).length;
    await sock.waitFor(target._id, (x) => x.raids.list.length === 1);
    const before = pushes();
    const end = Date.now() + 3500;
    while (pushes() === before && Date.now() < end) await new Promise((r) => setTimeout(r, 50));
    assert.ok(pushes() > before, 'no push once the order became active');
  });

  it('an alliance delivers goods on the tick and both owners see their money', async () => {
    const seller = await srv.control('builds', { owner: b.user._id, typeId: 'farm', position: { x: 1, y: 12 }, producedCount: 5 });
    const buyer = await srv.control('builds', { owner: a.user._id, typeId: 'mill', position: { x: 1, y: 12 } });
    const need = buyer.perksProduce.negative[0];
    const line = seller.perksProduce.positive[0];
    const aBefore = srv.app.world.state.users[a.user._id].balance;
    const reply = await srv.post(`/build/${buyer._id}/perkconnection`, { token: a.token, perkId: need._id, sellerPerkId: line._id, sellerBuildId: seller._id, remove: false });
    assert.equal(reply.status, 'ok', reply.error);
    await sock.waitFor(a.user.regionId, (m) => m.event === 'buildPerkConnection' && m.data.buildId === buyer._id);
    const [, linked] = await sock.waitFor(buyer._id, (x) => x.perksProduce.negative[0].opponentBuildId === seller._id);
    assert.equal(linked.perksProduce.negative[0].opponentPerkId, line._id);
    const [, filled] = await sock.waitFor(buyer._id, (x) => x.perksProduce.negative[0].opponentPerkCountBought === 4, 3000);
    assert.equal(filled.perksProduce.negative[0].progress, 100);
    const [, sold] = await sock.waitFor(seller._id, (x) => x.perksProduce.positive[0].producedCount === 1);
    assert.equal(sold.perksProduce.positive[0].opponentBuildId, buyer._id);
    await sock.waitFor(a.user._id, (p) => p.balance === aBefore - 4 * 20);
  });

  it('the region\'s day clock is pushed as a region record', async () => {
    const region = a.user.regionId;
    const [text, day] = await sock.waitFor(region, (m) => m.event === undefined && m._id === region, 3000);
    assertCompact(text, region);
    assertShape(day, S.REGION_MESSAGE);
    assert.deepEqual(Object.keys(day.day), ['duration', 'day', 'time']);
  });

  it('a profile edit answers with the whole profile, is pushed on the user channel and keeps to the limits', async () => {
    const name = 'Я'.repeat(40);
    const reply = await srv.post('/user/edit', { token: b.token, name, logo: 7 });
    assert.equal(reply.status, 'ok');
    assert.equal(reply.data.token, b.token);
    assertShape(reply.data, S.PROFILE);
    const [, pushed] = await sock.waitFor(b.user._id, (p) => p.name === name && p.logo === 7);
    assertShape(pushed, S.PROFILE.filter((k) => !['token', 'login', 'socials'].includes(k)));
    for (const [body, error] of [[{ name: name + 'я' }, /at most 40/], [{ logo: 8 }, /at most 7/], [{ logo: -1 }, /at least 0/]]) {
      const refused = await srv.post('/user/edit', { token: b.token, ...body });
      assert.equal(refused.status, 'error');
      assert.match(refused.error, error);
    }
    const stored = srv.app.world.state.users[b.user._id];
    assert.deepEqual([stored.name, stored.logo], [name, 7]);
  });

  it('a top-up is pushed on the user channel only to that user\'s channel name', async () => {
    await srv.post('/user/topup', { token: b.token, userId: b.user._id, amount: 7 });
    const balance = srv.app.world.state.users[b.user._id].balance;
    await sock.waitFor(b.user._id, (p) => p.balance === balance);
    assert.equal(sock.on(a.user._id).some(([, p]) => p._id !== a.user._id), false);
  });
});

function assertShape(value, keys) {
  assert.deepEqual(S.keysOf(value, keys), { missing: [], extra: [], ordered: true });
}
