'use strict';
const { check } = require('../errors');
const journal = require('./journal');

function stat(world, buildId, amount) {
  if (!buildId) return;
  world.state.buildStats[buildId] = (world.state.buildStats[buildId] || 0) + amount;
}

// Takes money that the user must have; refuses otherwise.
function charge(world, user, amount, counter, buildId) {
  check(Number.isInteger(amount) && amount >= 0, 'Amount must be a whole number of at least 0');
  check(user.balance >= amount, `Not enough money: ${amount} needed, ${user.balance} available`);
  user.balance -= amount;
  if (counter) journal.count(world, user._id, counter, -amount);
  stat(world, buildId, -amount);
  world.touchUser(user);
}

// Takes what the user can pay of a due amount, never going below 0; returns what was paid.
function collect(world, user, amount, counter, buildId) {
  const paid = Math.max(0, Math.min(user.balance, amount));
  if (paid > 0) charge(world, user, paid, counter, buildId);
  return paid;
}

function credit(world, user, amount, counter, buildId) {
  if (amount <= 0) return;
  user.balance += amount;
  if (counter) journal.count(world, user._id, counter, amount);
  stat(world, buildId, amount);
  world.touchUser(user);
}

module.exports = { charge, collect, credit };
