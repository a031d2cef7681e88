'use strict';
const { now } = require('../clock');

// The settings reply carries its timestamp as text and needs no token.
function settings({ world }) {
  return { reply: { status: 'ok', data: world.settings, timestamp: String(now()) } };
}

function perks({ world }) {
  return { perks: world.seed.perks };
}

function buildTypes({ world }) {
  return { buildTypes: world.seed.buildTypes };
}

function cities({ world, body }) {
  const list = typeof body.cityId === 'string' && body.cityId
    ? world.seed.cities.filter((c) => c._id === body.cityId)
    : world.seed.cities;
  return { cities: list, total: list.length };
}

module.exports = [
  ['/settings/list', settings, { auth: false }],
  ['/perk/list', perks],
  ['/buildType/list', buildTypes],
  ['/city/list', cities],
];
