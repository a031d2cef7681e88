'use strict';
const { check } = require('../errors');
const { int } = require('../validate');
const board = require('../game/board');

function topUsers({ world, body, params, user }) {
  const region = world.region(params.id);
  check(region, 'Unknown region ' + params.id);
  const limit = body.limit === undefined || body.limit === null ? 150 : int(body, 'limit', { min: 0, max: 1000 });
  return board.boardFor(world, region, user, limit);
}

module.exports = [['/region/:id/topUsers', topUsers]];
