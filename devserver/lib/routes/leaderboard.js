'use strict';
const { check } = require('../errors');
const { now } = require('../clock');
const { int } = require('../validate');
const { scores } = require('../game/progress');

const DAY = 86400;

// `user` is what the board may show of a player: his name, never his login.
function topUsers({ world, body, params }) {
  check(world.region(params.id), 'Unknown region ' + params.id);
  const limit = body.limit === undefined || body.limit === null ? 150 : int(body, 'limit', { min: 0, max: 1000 });
  const users = Object.values(world.state.users)
    .filter((u) => u.regionId === params.id)
    .map((u) => ({ userId: u._id, user: u.name, name: u.name, scores: scores(u), level: u.level, rating: u.rating, createdAt: u.createdAt }))
    .sort((a, b) => b.scores - a.scores)
    .slice(0, limit);
  const t = now();
  return { users, nextCalc: t - (t % DAY) + DAY };
}

module.exports = [['/region/:id/topUsers', topUsers]];
