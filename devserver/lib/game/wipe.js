'use strict';
// The admin account's wipes: one player with everything of his, or every player at once.
const { freshState } = require('../state');
const builds = require('./builds');
const { check } = require('../errors');

// Removes the user with this id, his streets, their buildings and rental orders, and his records.
function wipeUser(world, userId) {
  const { state } = world;
  const user = Object.hasOwn(state.users, userId) ? state.users[userId] : null;
  const streets = Object.values(state.streets).filter((s) => s.owner === userId);
  check(user || streets.length, 'Unknown user ' + userId);
  const streetIds = new Set(streets.map((s) => s._id));
  for (const build of Object.values(state.builds)) {
    if (build.owner === userId || streetIds.has(build.location.streetId)) builds.remove(world, build);
  }
  for (const [id, order] of Object.entries(state.orders)) {
    if (order.owner === userId || streetIds.has(order.location.streetId)) delete state.orders[id];
  }
  for (const street of streets) delete state.streets[street._id];
  for (const [key, token] of Object.entries(state.tokens)) if (token.userId === userId) delete state.tokens[key];
  for (const [id, view] of Object.entries(state.adViews)) if (view.userId === userId) delete state.adViews[id];
  for (const part of ['logs', 'summaries', 'racketLists', 'adCounts']) delete state[part][userId];
  if (user) {
    const region = world.region(user.regionId);
    if (region) region.user.count = Math.max(0, region.user.count - 1);
    delete state.boards[user.regionId];
    delete state.users[userId];
    world.touchedUsers.delete(userId);
  }
  world.changed = true;
}

// Every player and his world; the admin account's catalogue, settings and store products stay.
function wipeAll(world) {
  const { catalog, settings, iaps } = world.state;
  world.state = { ...freshState(world.seed), catalog, settings, iaps };
  world.touchedUsers.clear();
  world.touchedBuilds.clear();
  world.changed = true;
}

module.exports = { wipeUser, wipeAll };
