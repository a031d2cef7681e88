'use strict';
const { newId } = require('../ids');
const { str, text, clip, int, obj, listLimit } = require('../validate');
const { check } = require('../errors');
const builds = require('../game/builds');
const rent = require('../game/rent');
const { securityOf } = require('../game/security');
const { requireLevel } = require('../game/permissions');

const MAX_TEXT = 200;

function list({ world, body, user }) {
  const regionId = typeof body.regionId === 'string' && body.regionId ? body.regionId : user && user.regionId;
  check(regionId, 'regionId must be a non-empty string');
  const limit = listLimit(body);
  const all = Object.values(world.state.streets).filter((s) => s.regionId === regionId);
  return { streets: all.slice(0, limit), total: all.length };
}

function create({ world, body, user }) {
  const regionId = str(body, 'regionId');
  check(regionId === user.regionId, 'A street can only be created in your own region');
  check(!world.streetOf(user._id), 'You already have a street');
  const matrix = obj(body, 'matrix');
  const position = obj(body, 'position');
  const bound = world.rules.streetMatrix;
  const mx = int(matrix, 'x', { min: 1, max: bound.x });
  const my = int(matrix, 'y', { min: 1, max: bound.y });
  const x = int(position, 'x', { min: 1, max: world.settings.defaultRegionParams.usersLimit });
  const y = int(position, 'y', { min: 1, max: 1000 });
  const taken = Object.values(world.state.streets).some((s) => s.regionId === regionId && s.position.x === x && s.position.y === y);
  check(!taken, `Street position ${x},${y} is taken`);
  const optionalText = (key) => clip(text(body, key, { optional: true, allowEmpty: true }) || '', MAX_TEXT);
  const region = world.region(regionId);
  const street = {
    matrix: { x: mx, y: my, total: mx * my },
    _id: newId(),
    cityId: region.cityId,
    regionId,
    name: optionalText('name'),
    description: optionalText('description'),
    position: { x, y },
    owner: user._id,
    points: [],
  };
  world.state.streets[street._id] = street;
  world.changed = true;
  const { points, ...reply } = street;
  world.push.region(regionId, 'newUser', { userId: user._id, street: reply });
  return reply;
}

function rentPrice({ world, body, user, params }) {
  const street = world.street(params.id);
  check(street.owner === user._id, 'Only the street owner sets its rent prices');
  requireLevel(world, user, 'Rent');
  const price = int(body, 'price', { min: 0, max: world.rules.maxRentPrice });
  const position = obj(body, 'position');
  builds.checkPosition(world, position);
  check(rent.isRentPoint(world, position), `Point ${position.x},${position.y} is not a rent point`);
  let point = street.points.find((p) => p.x === position.x && p.y === position.y);
  if (point) point.rent = price;
  else {
    point = { rent: price, _id: newId(), x: position.x, y: position.y };
    street.points.push(point);
  }
  world.changed = true;
  world.push.region(street.regionId, 'rentPrice', { streetId: street._id, x: point.x, y: point.y, rent: price });
}

module.exports = [
  ['/street/list', list, { auth: 'playerOrAdmin' }],
  ['/street/create', create],
  ['/street/:id/rentprice', rentPrice],
  ['/street/:id/security', ({ world, params }) => ({ security: securityOf(world, world.street(params.id)) })],
];
