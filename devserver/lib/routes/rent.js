'use strict';
const { str, obj } = require('../validate');
const { check } = require('../errors');
const rent = require('../game/rent');
const { own } = require('../ids');

function list({ world, body }) {
  const streetId = str(body, 'streetId');
  const position = obj(body, 'position');
  const orders = Object.values(world.state.orders)
    .filter((o) => o.location.streetId === streetId && o.position.x === position.x && o.position.y === position.y);
  return { orders, total: orders.length };
}

function apply({ world, user, params }) {
  const order = own(world.state.orders, params.id);
  check(order, 'Unknown order ' + params.id);
  rent.applyOrder(world, user, order);
}

module.exports = [
  ['/build/order/list', list],
  ['/build/order/:id/apply', apply],
];
