'use strict';
// The admin account's wipe tool.
const { str } = require('../validate');
const { wipeUser, wipeAll } = require('../game/wipe');

const adminOnly = { auth: false };

function clearUser({ world, body }) {
  world.admin.require(body.token);
  wipeUser(world, str(body, 'userId'));
}

function clearAll({ world, body }) {
  world.admin.require(body.token);
  wipeAll(world);
}

module.exports = [
  ['/utils/clearUser', clearUser, adminOnly],
  ['/utils/clearDBAdminOnly', clearAll, adminOnly],
];
