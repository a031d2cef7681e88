'use strict';
const { check } = require('../errors');

// The level from which a feature opens (rules.permissions, the client's permission table).
function levelOf(world, feature) {
  const level = world.rules.permissions[feature];
  if (!Number.isInteger(level)) throw new Error(`no level for the feature ${feature} in rules.permissions`);
  return level;
}

function hasLevel(world, user, feature) {
  return user.level >= levelOf(world, feature);
}

// Refuses a player below the feature's level.
function requireLevel(world, user, feature, who = 'You need') {
  check(hasLevel(world, user, feature), `${who} level ${levelOf(world, feature)} for ${feature}`);
}

module.exports = { levelOf, hasLevel, requireLevel };
