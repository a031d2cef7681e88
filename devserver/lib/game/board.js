'use strict';
const { now } = require('../clock');
const journal = require('./journal');
const { scores } = require('./progress');

// The rating board of each region, recalculated when the region's game day ends. A recalculation that moves a
// player who was on the previous board writes "user_topchange_up" or "user_topchange_down" into his journal.
function recalculate(world, region) {
  const users = Object.values(world.state.users)
    .filter((u) => u.regionId === region._id)
    .map((u) => ({ userId: u._id, name: u.name, scores: scores(u), level: u.level, rating: u.rating, createdAt: u.createdAt }))
    .sort((a, b) => b.scores - a.scores);
  const before = world.state.boards[region._id];
  if (before) {
    const places = new Map(before.users.map((u, i) => [u.userId, i]));
    users.forEach((u, i) => {
      const was = places.get(u.userId);
      if (was !== undefined && was !== i) journal.addLog(world, u.userId, i < was ? 'user_topchange_up' : 'user_topchange_down', { place: i + 1 });
    });
  }
  world.state.boards[region._id] = { users, nextCalc: nextCalc(region) };
  world.changed = true;
}

// Server time at which the region's current game day ends.
function nextCalc(region) {
  return now() + Math.max(0, region.day.duration - region.day.time);
}

// The board as `viewer` sees it: `user` is the viewer's login in his own row and the player's name in the
// others, so no login reaches another player.
function boardFor(world, region, viewer, limit) {
  if (!world.state.boards[region._id]) recalculate(world, region);
  const board = world.state.boards[region._id];
  const users = board.users.slice(0, limit).map(({ userId, name, scores: s, level, rating, createdAt }) => (
    { userId, user: userId === viewer._id ? viewer.login : name, name, scores: s, level, rating, createdAt }));
  return { users, nextCalc: board.nextCalc };
}

module.exports = { recalculate, boardFor };
