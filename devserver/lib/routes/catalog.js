'use strict';
const { now } = require('../clock');
const { userByToken } = require('../auth');
const { check } = require('../errors');
const { listLimit } = require('../validate');

// A player gets the enabled records without their mark; the admin account asks for the enabled or the
// disabled ones ("disabled": "false" or "true"), which a player may not.
function listFor(world, body, kind) {
  const records = world.catalog(kind);
  if (body.disabled === undefined && !world.admin.isToken(body.token)) {
    userByToken(world.state, body.token);
    return records.filter((r) => !r.disabled).map(({ disabled, ...r }) => r);
  }
  world.admin.require(body.token);
  check(body.disabled === 'true' || body.disabled === 'false', 'disabled must be "true" or "false"');
  const wanted = body.disabled === 'true';
  return records.filter((r) => Boolean(r.disabled) === wanted);
}

// The settings reply carries its timestamp as text and needs no token.
function settings({ world }) {
  return { reply: { status: 'ok', data: world.settings, timestamp: String(now()) } };
}

function perks({ world, body }) {
  const list = listFor(world, body, 'perks');
  return { perks: list, total: list.length };
}

function buildTypes({ world, body }) {
  const list = listFor(world, body, 'buildTypes');
  return { buildTypes: list, total: list.length };
}

function cities({ world, body }) {
  const list = typeof body.cityId === 'string' && body.cityId
    ? world.seed.cities.filter((c) => c._id === body.cityId)
    : world.seed.cities;
  return { cities: list.slice(0, listLimit(body)), total: list.length };
}

module.exports = [
  ['/settings/list', settings, { auth: false }],
  ['/perk/list', perks, { auth: false }],
  ['/buildType/list', buildTypes, { auth: false }],
  ['/city/list', cities, { auth: 'playerOrAdmin' }],
];
