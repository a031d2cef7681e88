'use strict';
// The admin account's changes to the game settings, one {name, value} a call.
const { applyEdit } = require('../settingsEdit');

function edit({ world, body }) {
  world.admin.require(body.token);
  world.changeSettings((changes) => applyEdit(world.settings, changes, body.name, body.value));
  return { name: body.name };
}

module.exports = [
  ['/settings/edit', edit, { auth: false }],
];
