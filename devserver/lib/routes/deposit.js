'use strict';
const { newId } = require('../ids');
const { str, int } = require('../validate');
const { check } = require('../errors');
const { now } = require('../clock');
const { roundHalfEven } = require('../numbers');
const views = require('../views');
const money = require('../game/money');
const { requireLevel } = require('../game/permissions');

function create({ world, body, user, token }) {
  requireLevel(world, user, 'BankDeposit');
  const type = world.seed.depositTypes.find((d) => d._id === str(body, 'depositTypeId'));
  check(type, 'Unknown deposit type ' + body.depositTypeId);
  const amount = int(body, 'amount', { min: type.minAmount, max: type.maxAmount });
  check(user.deposits.length === 0, 'Collect the open deposit before opening another');
  money.charge(world, user, amount, 'deposits');
  const t = now();
  user.deposits.push({ _id: newId(), term: type.term, interest: type.interest, amount, timestamp: t, finish: t + type.term, finished: false });
  return views.profile(user, token);
}

function apply({ world, user, params, token }) {
  const deposit = user.deposits.find((d) => d._id === params.id);
  check(deposit, 'Unknown deposit ' + params.id);
  check(deposit.finished || now() >= deposit.finish, 'The deposit has not run its term yet');
  user.deposits = user.deposits.filter((d) => d !== deposit);
  money.credit(world, user, roundHalfEven(deposit.amount * (100 + deposit.interest) / 100), 'deposits');
  return views.profile(user, token);
}

module.exports = [
  ['/depositType/list', ({ world }) => ({ depositTypes: world.seed.depositTypes })],
  ['/deposit/create', create],
  ['/deposit/:id/apply', apply],
];
