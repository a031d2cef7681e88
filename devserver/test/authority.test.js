'use strict';
// The rules the server judges itself, whatever the client checks: stored text, levels, raids, rent, alliances,
// building packs, one building per cell, advert views and the bounds of numbers.
const fs = require('fs');
const path = require('path');
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startServer, signedReceipt } = require('./helpers');

const CLIENT = path.join(__dirname, '..', '..');
const refused = (reply, pattern, label) => {
  assert.equal(reply.status, 'error', label);
  assert.match(reply.error, pattern, label);
};

describe('the tables the server shares with the client', () => {
  it('the permission levels are the client\'s', () => {
    const rules = JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'data', 'rules.json'), 'utf8'));
    const source = fs.readFileSync(path.join(CLIENT, 'core', 'util', 'permissions.cpp'), 'utf8');
    const client = Object.fromEntries([...source.matchAll(/int32_t Permissions::(\w+)Level = (\d+);/g)].map(([, k, v]) => [k, Number(v)]));
    for (const [feature, level] of Object.entries(rules.permissions)) assert.equal(level, client[feature], feature);
  });

  it('offers for rent the types the client lists, each a type of the seed', () => {
    const seed = (name) => JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'data', name + '.json'), 'utf8'));
    const source = fs.readFileSync(path.join(CLIENT, 'screens', 'rent_building_types.cpp'), 'utf8');
    const listed = [...source.matchAll(/"([0-9a-f]{8}-[0-9a-f-]{27})"/g)].map(([, id]) => id);
    assert.equal(listed.length, 14);
    assert.deepEqual(seed('rules').rentTypes, listed);
    const types = new Set(seed('buildTypes').map((t) => t._id));
    for (const id of listed) assert.ok(types.has(id), id);
  });

  it('each building pack grants the luxury type of the client\'s catalogue, a type of the seed', () => {
    const seed = (name) => JSON.parse(fs.readFileSync(path.join(__dirname, '..', 'data', name + '.json'), 'utf8'));
    const source = fs.readFileSync(path.join(CLIENT, 'hud', 'luxory_catalog.cpp'), 'utf8');
    const units = [...source.matchAll(/\{"(\w+_build_pack)", "([\w-]+)", "(\w+)", [\d.]+f\}/g)];
    assert.equal(units.length, 3);
    const types = new Map(seed('buildTypes').map((t) => [t._id, t]));
    for (const [, productId, typeId, analogId] of units) {
      const product = seed('products').find((p) => p.productId === productId);
      assert.deepEqual(product.builds.map((b) => b.typeId), [typeId], productId);
      assert.ok(types.has(typeId) && types.has(analogId), productId);
      assert.equal(types.get(typeId).price, types.get(analogId).price, productId);
    }
  });
});

describe('stored text and bad input', () => {
  let srv;
  let p;
  before(async () => {
    srv = await startServer();
    p = await srv.player('writer', { level: 11 });
  });
  after(() => srv.close());

  it('refuses text that is not well-formed Unicode wherever a player stores it', async () => {
    const bodyWith = (text) => [
      ['street name', '/street/create', { token: null, regionId: p.user.regionId, name: text, description: 'd', matrix: { x: 1, y: 1000 }, position: { x: 20, y: 1 } }],
      ['street description', '/street/create', { token: null, regionId: p.user.regionId, name: 'n', description: text, matrix: { x: 1, y: 1000 }, position: { x: 20, y: 1 } }],
      ['player name', '/user/edit', { token: p.token, name: text }],
      ['social name', '/user/edit', { token: p.token, social: { name: text, login: 'soc', password: 'pw' } }],
      ['name at sign-up', '/user/signup', { login: 'fresh', password: 'pw', name: text }],
    ];
    const loner = await srv.player('loner', { street: false });
    for (const lone of ['\ud800', 'a\udfffb', 'x\ud83d']) {
      for (const [label, route, body] of bodyWith(lone)) {
        if (body.token === null) body.token = loner.token;
        refused(await srv.post(route, body), /well-formed/, `${label} ${JSON.stringify(lone)}`);
      }
    }
    const named = await srv.post('/user/edit', { token: p.token, name: 'Café 🏙' });
    assert.equal(named.data.name, 'Café 🏙', 'a surrogate pair is text like any other');
    assert.equal(srv.app.world.streetOf(loner.user._id), undefined);
  });

  it('answers prototype names as logins and multi-byte signatures with a refusal', async () => {
    for (const login of ['constructor', 'toString', '__proto__', 'hasOwnProperty']) {
      const raw = await srv.raw('/user/signin', { login, password: 'pw' });
      assert.equal(raw.status, 200, login);
      refused(JSON.parse(raw.text), /Unknown login/, login);
    }
    const receipt = JSON.parse(signedReceipt('mb-1', '1st_tarvs_pack'));
    receipt.Signature = 'é'.repeat(64);
    const raw = await srv.raw('/purchase/create', { token: p.token, receipt: JSON.stringify(receipt) });
    assert.equal(raw.status, 200);
    refused(JSON.parse(raw.text), /signature/);
    refused(await srv.post('/user/edit', { token: p.token, social: { name: 'n', login: '__proto__', password: 'pw' } }), /cannot be linked/);
  });

  it('bounds angles and street matrices to what the game uses', async () => {
    const loner = await srv.player('bounded', { street: false });
    const street = (matrix) => ({ token: loner.token, regionId: loner.user.regionId, name: 'n', description: 'd', matrix, position: { x: 21, y: 1 } });
    for (const matrix of [{ x: 1000000, y: 1000000 }, { x: 2, y: 1000 }, { x: 1, y: 1001 }, { x: 0, y: 1000 }])
      refused(await srv.post('/street/create', street(matrix)), /matrix|must be/, JSON.stringify(matrix));
    for (const angle of [361, -1, 2 ** 40])
      refused(await srv.post('/build/create', { token: p.token, streetId: p.street._id, typeId: 'farm', position: { x: 1, y: 5, angle } }), /angle/, String(angle));
    assert.equal((await srv.post('/build/create', { token: p.token, streetId: p.street._id, typeId: 'farm', position: { x: 1, y: 5, angle: 270 } })).status, 'ok');
  });
});

describe('levels, raids, rent, alliances, packs and cells', () => {
  let srv;
  const world = () => srv.app.world;
  before(async () => { srv = await startServer({ rules: { raidActivationSeconds: 0 } }); });
  after(() => srv.close());

  it('refuses each feature below its level from the permission table', async () => {
    const low = await srv.player('novice', { level: 1, balance: 100000 });
    const mine = await srv.control('builds', { owner: low.user._id, typeId: 'mill', position: { x: 1, y: 1 } });
    const farmer = await srv.player('farmer0', { level: 11 });
    const farm = await srv.control('builds', { owner: farmer.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 3 });
    const cases = [
      ['BankDeposit', 9, '/deposit/create', { amount: 100, depositTypeId: 'deposit-short' }],
      ['MafiaRacket', 11, '/racket/list', {}],
      ['CustomPerkPrice', 8, `/build/${mine._id}/perkprice`, { perkId: mine.perksProduce.positive[0]._id, price: mine.perksProduce.positive[0].price }],
      ['BuyProducts', 7, `/build/${mine._id}/perkbuy`, { perkId: mine.perksProduce.negative[0]._id, sellerBuildId: farm._id, sellerPerkId: farm.perksProduce.positive[0]._id, count: 1 }],
      ['Rent', 3, `/street/${low.street._id}/rentprice`, { price: 10, position: { x: 1, y: 10 } }],
    ];
    for (const [feature, level, route, body] of cases) {
      world().state.users[low.user._id].level = level - 1;
      const before = world().state.users[low.user._id].balance;
      refused(await srv.post(route, { token: low.token, ...body }), new RegExp(`level ${level} for ${feature}`), feature);
      assert.equal(world().state.users[low.user._id].balance, before, feature);
      world().state.users[low.user._id].level = level;
      assert.equal((await srv.post(route, { token: low.token, ...body })).status, 'ok', feature);
    }
  });

  it('takes raid orders only by players of the level, on a working building in a cell shared with the raider', async () => {
    // Slot 1's right plots (odd numbers) share their cells with slot 2's left plots.
    const victim = await srv.player('victim', { level: 6, balance: 1000, street: { x: 30 } });
    const raider = await srv.player('raider', { level: 6, balance: 10000, street: { x: 31 } });
    const cases = [
      ['a shared cell', {}, {}, 'ok'],
      ['a cell the raider has no point in', { y: 4 }, {}, /cell shared/],
      ['a raider below the level', {}, { raider: 5 }, /level 6 for Raids/],
      ['a victim below the level', {}, { victim: 5 }, /owner needs level 6/],
      ['a building not started', { started: false }, {}, /not working/],
      ['a building under construction', { built: false }, {}, /not working/],
      ['a building being demolished', { destroying: true }, {}, /not working/],
    ];
    for (const [label, build, levels, expected] of cases) {
      const target = await srv.control('builds', { owner: victim.user._id, typeId: 'farm', position: { x: 1, y: build.y || 3 }, started: build.started, built: build.built });
      if (build.destroying) assert.equal((await srv.post(`/build/${target._id}/destroy`, { token: victim.token })).status, 'ok');
      world().state.users[raider.user._id].level = levels.raider || 6;
      world().state.users[victim.user._id].level = levels.victim || 6;
      const before = world().state.users[raider.user._id].balance;
      const reply = await srv.post(`/raidorders/${target._id}/create`, { token: raider.token });
      if (expected === 'ok') {
        assert.equal(reply.status, 'ok', label);
      } else {
        refused(reply, expected, label);
        assert.equal(world().state.users[raider.user._id].balance, before, label);
      }
      if (build.destroying) refused(await srv.post(`/raidorders/${target._id}/apply`, { token: raider.token, streetId: raider.street._id, position: { x: 1, y: 6 } }), /demolished/, label);
      delete world().state.builds[target._id];
    }
  });

  it('takes one pending raid order at a time, a claim only with enough active orders, a repel only by the owner', async () => {
    const regions = world().state.regions.map((r) => r._id);
    const victim = await srv.player('raidee', { level: 6, balance: 1000, street: { x: 38 } });
    const raider = await srv.player('raider2', { level: 6, balance: 10000, street: { x: 39 } });
    const far = await srv.player('farraider', { level: 6, balance: 10000, regionId: regions[1] });
    const target = await srv.control('builds', { owner: victim.user._id, typeId: 'farm', position: { x: 1, y: 3 } });
    const raids = () => world().state.builds[target._id].raids;
    const order = (p = raider) => srv.post(`/raidorders/${target._id}/create`, { token: p.token });
    const claim = () => srv.post(`/raidorders/${target._id}/apply`, { token: raider.token, streetId: raider.street._id, position: { x: 1, y: 2 } });
    const cancel = (p, all) => srv.post(`/raidorders/${target._id}/cancel`, { token: p.token, all });
    const activateAll = () => { for (const o of raids().list) o.activation = 0; };
    const ok = (reply, label) => assert.equal(reply.status, 'ok', `${label}: ${reply.error}`);

    refused(await order(far), /not in your region/);
    world().rules.raidActivationSeconds = 100;
    try {
      ok(await order(), 'a first order');
      refused(await order(), /not active yet/, 'a second while the first is pending');
      refused(await claim(), /you have 0/, 'a claim with the order pending');
    } finally {
      world().rules.raidActivationSeconds = 0;
    }
    activateAll();
    const needed = Number(/needs (\d+) active/.exec((await claim()).error)[1]);
    assert.ok(needed > 1, 'the street needs more than one order');

    refused(await cancel(raider, false), /another user/, 'a repel by the raider');
    ok(await cancel(victim, false), 'the first repel of the last order');
    assert.equal(raids().list.length, 0);
    for (let i = 0; i < 2; i += 1) { ok(await order(), `order ${i}`); activateAll(); }
    refused(await cancel(victim, false), /cannot be cancelled yet/, 'a second repel of the last order before the wait');
    assert.equal(raids().list.length, 2);
    ok(await cancel(victim, true), 'repelling all does not wait');
    assert.equal(raids().list.length, 0);
    raids().canCancelTimestamp = 0;

    for (let i = 0; i < needed - 1; i += 1) { ok(await order(), `order ${i}`); activateAll(); }
    refused(await claim(), new RegExp(`needs ${needed} active orders, you have ${needed - 1}`), 'one order short');
    ok(await order(), 'the last order');
    activateAll();
    ok(await claim(), 'the claim');
    assert.equal(world().state.builds[target._id].owner, raider.user._id);
  });

  it('keeps every rent price within the bound, a rise during a lease included', async () => {
    const landlord = await srv.player('landlord', { level: 3 });
    const tenant = await srv.player('tenant', { level: 3, balance: 49617 });
    const price = (p) => srv.post(`/street/${landlord.street._id}/rentprice`, { token: landlord.token, price: p, position: { x: 1, y: 10 } });
    refused(await price(10001), /at most 10000/);
    assert.equal((await price(100)).status, 'ok');
    assert.equal((await srv.post('/build/create', { token: tenant.token, streetId: landlord.street._id, typeId: '89e1817e-fe23-431d-b8e0-eaa6ff4665c1', position: { x: 1, y: 10 } })).status, 'ok');
    const [order] = Object.values(world().state.orders);
    assert.equal((await srv.post(`/build/order/${order._id}/apply`, { token: landlord.token })).status, 'ok');
    for (const rise of [1000000, 10001]) refused(await price(rise), /at most 10000/, String(rise));
    assert.equal((await price(10000)).status, 'ok');
    const lease = Object.values(world().state.builds).find((b) => b.owner === tenant.user._id);
    const balance = world().state.users[tenant.user._id].balance;
    require('../lib/game/rent').payRent(world(), lease);
    assert.equal(world().state.users[tenant.user._id].balance, balance - 10000 - lease.fees.land);
  });

  it('takes rental requests only of the offered types, once per player and point, on another player\'s priced point', async () => {
    const landlord = await srv.player('lessor', { level: 3 });
    const tenant = await srv.player('lessee', { level: 3, balance: 10000 });
    const offered = world().rules.rentTypes[0];
    assert.equal((await srv.post(`/street/${landlord.street._id}/rentprice`, { token: landlord.token, price: 50, position: { x: 1, y: 11 } })).status, 'ok');
    const ask = (p, typeId, street = landlord.street) =>
      srv.post('/build/create', { token: p.token, streetId: street._id, typeId, position: { x: 1, y: 11, angle: 0 }, withStart: true });
    refused(await ask(tenant, 'kiosk'), /cannot be built on a rented point/);
    assert.equal((await ask(tenant, offered)).status, 'ok');
    refused(await ask(tenant, world().rules.rentTypes[1]), /already asked/);
    const orders = Object.values(world().state.orders).filter((o) => o.location.streetId === landlord.street._id);
    assert.deepEqual(orders.map((o) => [o.owner, o.typeId]), [[tenant.user._id, offered]]);
    refused(await srv.post(`/build/order/${orders[0]._id}/apply`, { token: tenant.token }), /Only the street owner/);
  });

  it('lets the street owner and the tenant, nobody else, pull a leased building down', async () => {
    const landlord = await srv.player('lord', { level: 3 });
    const tenant = await srv.player('renter', { level: 3, balance: 10000 });
    const stranger = await srv.player('stranger', { level: 3 });
    const lease = async () => {
      const build = await srv.control('builds', { owner: tenant.user._id, streetId: landlord.street._id, typeId: world().rules.rentTypes[0], position: { x: 1, y: 10 } });
      return build._id;
    };
    const destroy = (p, id) => srv.post(`/build/${id}/destroy`, { token: p.token, momentum: true });
    const first = await lease();
    refused(await destroy(stranger, first), /another user/);
    assert.ok(world().state.builds[first]);
    assert.equal((await destroy(landlord, first)).status, 'ok');
    assert.equal(world().state.builds[first], undefined);
    const second = await lease();
    assert.equal((await destroy(tenant, second)).status, 'ok');
    assert.equal(world().state.builds[second], undefined);
    const own = await srv.control('builds', { owner: landlord.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    refused(await destroy(stranger, own._id), /another user/);
  });

  it('refuses an alliance with a seller of another region', async () => {
    const regions = world().state.regions.map((r) => r._id);
    const buyer = await srv.player('buyer', { level: 11, regionId: regions[0] });
    const seller = await srv.player('seller', { level: 11, regionId: regions[1] });
    const mill = await srv.control('builds', { owner: buyer.user._id, typeId: 'mill', position: { x: 1, y: 1 } });
    const farm = await srv.control('builds', { owner: seller.user._id, typeId: 'farm', position: { x: 1, y: 1 }, producedCount: 3 });
    const body = { token: buyer.token, perkId: mill.perksProduce.negative[0]._id, sellerBuildId: farm._id, sellerPerkId: farm.perksProduce.positive[0]._id };
    refused(await srv.post(`/build/${mill._id}/perkconnection`, { ...body, remove: false }), /another region/);
    refused(await srv.post(`/build/${mill._id}/perkbuy`, { ...body, count: 1 }), /another region/);
    assert.equal(world().state.builds[farm._id].perksProduce.positive[0].producedCount, 3);
  });

  it('lets only the buyer of a pack build its types', async () => {
    const buyer = await srv.player('packer', { level: 11, balance: 100000 });
    const other = await srv.player('nopack', { level: 11, balance: 100000 });
    const [typeId] = srv.seed.products.find((p) => p.productId === '1st_build_pack').builds.map((b) => b.typeId);
    const build = (p, y) => srv.post('/build/create', { token: p.token, streetId: p.street._id, typeId, position: { x: 1, y } });
    refused(await build(buyer, 1), /building pack/);
    const bought = await srv.post('/purchase/create', { token: buyer.token, receipt: signedReceipt('pack-1', '1st_build_pack') });
    assert.equal(bought.status, 'ok', bought.error);
    assert.deepEqual(world().state.users[buyer.user._id].builds.map((b) => b.typeId), [typeId]);
    assert.equal((await build(buyer, 1)).status, 'ok');
    refused(await build(other, 1), /building pack/);
  });

  it('refuses a building whose cell a standing building covers, on its street or the neighbour\'s', async () => {
    const west = await srv.player('west', { level: 11, balance: 100000, street: { x: 47 } });
    const east = await srv.player('east', { level: 11, balance: 100000, street: { x: 48 } });
    await srv.control('builds', { owner: west.user._id, typeId: 'farm', position: { x: 1, y: 3 } });
    await srv.control('builds', { owner: west.user._id, typeId: 'farm', position: { x: 1, y: 1 } });
    const cases = [
      ['the same point', west, 3, /is taken/],
      ['the neighbour\'s point in the cell of point 3', east, 2, /shares its cell/],
      ['the neighbour\'s first plot (point 12), in the cell of point 1', east, 12, /shares its cell/],
      ['a cell of the neighbour that no building covers', east, 4, 'ok'],
    ];
    for (const [label, p, y, expected] of cases) {
      const reply = await srv.post('/build/create', { token: p.token, streetId: p.street._id, typeId: 'farm', position: { x: 1, y } });
      if (expected === 'ok') assert.equal(reply.status, 'ok', label);
      else refused(reply, expected, label);
    }
  });
});

describe('advert views', () => {
  let srv;
  before(async () => { srv = await startServer({ rules: { adViewSeconds: 0 } }); });
  after(() => srv.close());

  const balance = (p) => srv.app.world.state.users[p.user._id].balance;
  const view = (p) => srv.post('/ads/startview', { token: p.token, name: 'fixed' });
  const confirm = (p, id) => srv.post(`/ads/${id}/confirm`, { token: p.token });

  it('pays nothing for a view that is only registered, and one open view per player', async () => {
    const p = await srv.player('idle', { balance: 0 });
    const replies = await Promise.all(Array.from({ length: 20 }, () => view(p)));
    assert.equal(replies.filter((r) => r.status === 'ok').length, 1);
    for (const r of replies.filter((x) => x.status !== 'ok')) assert.match(r.error, /already being shown/);
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(balance(p), 0);
  });

  it('20 views at once credit at most the level\'s daily figure, each confirmation once', async () => {
    const p = await srv.player('watcher', { balance: 0 });
    const { daily, fixed } = srv.seed.settings.LevelSettings.level1.adsRewards;
    await Promise.all(Array.from({ length: 20 }, async () => {
      for (let i = 0; i < 3; i++) {
        const started = await view(p);
        if (started.status === 'ok') await Promise.all([confirm(p, started.data._id), confirm(p, started.data._id)]);
      }
    }));
    assert.equal(balance(p), daily * fixed);
    refused(await view(p), /No more adverts today/);
  });

  it('speeds up and pays only the viewer: another player\'s building is refused, his balance and buildings stay', async () => {
    const p = await srv.player('booster', { balance: 0, level: 3 });
    const q = await srv.player('bystander', { balance: 40, level: 3 });
    const farm = (owner) => srv.control('builds', { owner: owner.user._id, typeId: 'farm', built: false, position: { x: 1, y: 1 } });
    const mine = await farm(p);
    const theirs = await farm(q);
    const finish = (b) => srv.app.world.state.builds[b._id].building.finish;
    const theirFinish = finish(theirs);
    refused(await srv.post('/ads/startview', { token: p.token, name: 'buildfaster30', buildId: theirs._id }), /belongs to another user/);
    const before = finish(mine);
    const started = await srv.post('/ads/startview', { token: p.token, name: 'buildfaster30', buildId: mine._id });
    assert.equal(started.status, 'ok', started.error);
    assert.equal((await confirm(p, started.data._id)).status, 'ok');
    assert.ok(finish(mine) < before);
    const fixed = await view(p);
    assert.equal((await confirm(p, fixed.data._id)).status, 'ok');
    assert.equal(balance(p), fixed.data.amount);
    assert.equal(finish(theirs), theirFinish);
    assert.equal(balance(q), 40);
  });

  it('refuses a confirmation of another player\'s view or one before the advert has ended', async () => {
    const slow = await startServer({ rules: { adViewSeconds: 30 } });
    try {
      const p = await slow.player('early', { balance: 0 });
      const q = await slow.player('stranger', { balance: 0 });
      const started = await slow.post('/ads/startview', { token: p.token, name: 'fixed' });
      refused(await slow.post(`/ads/${started.data._id}/confirm`, { token: q.token }), /Unknown advert view/);
      refused(await slow.post(`/ads/${started.data._id}/confirm`, { token: p.token }), /not been shown to its end/);
      assert.equal(slow.app.world.state.users[p.user._id].balance, 0);
    } finally {
      await slow.close();
    }
  });
});
