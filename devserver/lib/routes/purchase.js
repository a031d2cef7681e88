'use strict';
const crypto = require('crypto');
const { newId, own } = require('../ids');
const { str } = require('../validate');
const { check, refuse } = require('../errors');
const { now } = require('../clock');
const builds = require('../game/builds');
const money = require('../game/money');
const adverts = require('../game/adverts');

// Receipts of the client's local store stand-in: {"Store", "TransactionID", "ProductId", "Signature"}, as an
// object or its JSON text. The signature is HMAC-SHA256 of "Store|TransactionID|ProductId" under the key the
// server was given.
function readReceipt(receipt) {
  let r = receipt;
  if (typeof r === 'string') {
    try {
      r = JSON.parse(r);
    } catch {
      refuse('The receipt is not JSON');
    }
  }
  check(r && typeof r === 'object' && !Array.isArray(r), 'The receipt must be an object');
  return r;
}

function purchase({ world, body, user }) {
  check(body.receipt !== undefined && body.receipt !== null, 'receipt is missing');
  const receipt = readReceipt(body.receipt);
  check(world.rules.acceptLocalReceipts && receipt.Store === world.rules.localStoreName && world.receiptKey, 'The receipt is not accepted by this server');
  const transaction = str(receipt, 'TransactionID');
  const productId = str(receipt, 'ProductId');
  const expected = crypto.createHmac('sha256', world.receiptKey).update(`${receipt.Store}|${transaction}|${productId}`).digest('hex');
  const given = Buffer.from(typeof receipt.Signature === 'string' ? receipt.Signature : '', 'utf8');
  const wanted = Buffer.from(expected, 'utf8');
  check(given.length === wanted.length && crypto.timingSafeEqual(given, wanted), 'The receipt signature is not valid');
  check(!own(world.state.transactions, transaction), 'The receipt was already used');
  const product = world.seed.products.find((p) => p.productId === receipt.ProductId);
  check(product, 'Unknown product ' + receipt.ProductId);
  world.state.transactions[transaction] = { userId: user._id, productId: product.productId, time: now() };
  // A store product of the admin account sets the money of its product id.
  const adminProduct = world.storeProduct(product.productId);
  const balance = adminProduct ? adminProduct.rewards.balance : product.balance;
  if (balance) money.credit(world, user, balance, 'purchases');
  if (product.fencingColor) user.assets = { ...user.assets, fencingColor: true };
  if (product.dwellersColor) user.assets = { ...user.assets, dwellersColor: true };
  for (const item of product.builds || []) {
    const owned = user.builds.find((b) => b.typeId === item.typeId);
    if (owned) owned.count += item.count;
    else user.builds.push({ _id: newId(), typeId: item.typeId, count: item.count, id: item.typeId });
  }
  world.touchUser(user);
}

// Registers an advert view, one open view per player: the client's advert stand-in confirms it once shown.
function startView({ world, body, user }) {
  const name = str(body, 'name');
  check(name === 'fixed' || name === 'buildfaster30', 'Unknown advert type ' + name);
  let buildId = null;
  let amount = 0;
  if (name === 'buildfaster30') {
    const build = world.ownBuild(user, str(body, 'buildId'));
    check(!builds.isBuilt(build), 'The build is not under construction');
    buildId = build._id;
  } else {
    const entry = world.levelEntry(user.level);
    check(adverts.viewsToday(world, user) < adverts.dailyViews(world, user), 'No more adverts today');
    amount = entry ? entry.adsRewards.fixed : 0;
  }
  check(!adverts.openViewOf(world, user), 'An advert is already being shown');
  const view = { activated: false, _id: newId(), name, amount, createdAt: now() };
  world.state.adViews[view._id] = { ...view, userId: user._id, buildId };
  world.changed = true;
  return view;
}

// The advert stand-in has shown the view to its end: the reward is paid.
function confirmView({ world, user, params }) {
  const view = own(world.state.adViews, params.id);
  check(view && view.userId === user._id, 'Unknown advert view ' + params.id);
  check(now() >= view.createdAt + world.rules.adViewSeconds, 'The advert has not been shown to its end');
  adverts.reward(world, user, params.id, view);
}

// The advert network's reward call (GET, query sid = the user id, oid = its order id, hmac = HMAC-SHA256 of
// sid + "|" + oid under the network's key): a verified order pays the level's fixed advert reward once. Without
// a key, or with a signature that does not verify, nothing is credited.
function adsReward({ world, query }) {
  const sid = typeof query.sid === 'string' ? query.sid : '';
  const oid = typeof query.oid === 'string' ? query.oid : '';
  const given = Buffer.from(typeof query.hmac === 'string' ? query.hmac : '', 'utf8');
  check(world.adsKey && sid && oid, 'The reward call could not be verified');
  const wanted = Buffer.from(crypto.createHmac('sha256', world.adsKey).update(`${sid}|${oid}`).digest('hex'), 'utf8');
  check(given.length === wanted.length && crypto.timingSafeEqual(given, wanted), 'The reward call could not be verified');
  const user = own(world.state.users, sid);
  check(user, 'Unknown user ' + sid);
  check(!own(world.state.adRewards, oid), 'The order was already rewarded');
  world.state.adRewards[oid] = { userId: user._id, at: now() };
  const entry = world.levelEntry(user.level);
  money.credit(world, user, entry && entry.adsRewards ? entry.adsRewards.fixed : 0, 'ads');
  world.changed = true;
}

module.exports = [
  ['/ads/reward', adsReward, { auth: false }],
  ['/purchase/create', purchase],
  ['/ads/startview', startView],
  ['/ads/:id/confirm', confirmView],
];
