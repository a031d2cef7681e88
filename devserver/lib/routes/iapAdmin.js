'use strict';
// The admin account's store products: the record of a product id the store sells and the money it grants,
// which a purchase of that id credits in place of the seed's amount.
const { newId } = require('../ids');
const { text, obj } = require('../validate');
const { check } = require('../errors');

const adminOnly = { auth: false };
const MAX_NAME = 60;
const MAX_DESCRIPTION = 500;
const MAX_PRICE = 1e6;
const MAX_MONEY = 1e12;

function number(body, key, max, { whole = false } = {}) {
  const v = body[key];
  check(typeof v === 'number' && Number.isFinite(v) && v >= 0 && v <= max && (!whole || Number.isInteger(v)),
    `${key} must be a ${whole ? 'whole ' : ''}number from 0 to ${max}`);
  return v;
}

const rewards = (body) => ({ balance: number(obj(body, 'rewards'), 'balance', MAX_MONEY, { whole: true }) });

function create({ world, body }) {
  world.admin.require(body.token);
  const productId = text(body, 'productId', { max: MAX_NAME });
  check(!world.storeProduct(productId), `A store product ${productId} exists already; edit it`);
  const product = {
    _id: newId(),
    name: text(body, 'name', { max: MAX_NAME }),
    description: text(body, 'description', { max: MAX_DESCRIPTION, allowEmpty: true }),
    productId,
    platform: text(body, 'platform', { max: MAX_NAME }),
    amount: number(body, 'amount', MAX_PRICE),
    currency: text(body, 'currency', { max: 3 }),
    rewards: rewards(body),
  };
  world.state.iaps.push(product);
  world.changed = true;
  return product;
}

function list({ world, body }) {
  world.admin.require(body.token);
  return { iaps: world.state.iaps, total: world.state.iaps.length };
}

function edit({ world, body, params }) {
  world.admin.require(body.token);
  const product = world.state.iaps.find((p) => p._id === params.id);
  check(product, 'Unknown store product ' + params.id);
  product.rewards = rewards(body);
  world.changed = true;
  return product;
}

module.exports = [
  ['/iap/create', create, adminOnly],
  ['/iap/list', list, adminOnly],
  ['/iap/:id/edit', edit, adminOnly],
];
