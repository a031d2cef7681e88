'use strict';
const views = require('../views');
const { check } = require('../errors');
const { listLimit } = require('../validate');

function list({ world, body }) {
  let regions = world.state.regions;
  if (typeof body.cityId === 'string' && body.cityId) regions = regions.filter((r) => r.cityId === body.cityId);
  return { regions: regions.slice(0, listLimit(body)), total: regions.length };
}

function region(world, id) {
  const r = world.region(id);
  check(r, 'Unknown region ' + id);
  return r;
}

// Every player with a street in the region and the ids of his buildings there.
function infoMini({ world, params }) {
  const r = region(world, params.id);
  const streets = Object.values(world.state.streets).filter((s) => s.regionId === r._id);
  const regionBuilds = world.buildsOfRegion(r._id);
  return streets.map((s) => ({ _id: s.owner, builds: regionBuilds.filter((b) => b.owner === s.owner).map((b) => b._id) }));
}

// A building of the caller's region; one elsewhere is answered as unknown.
function buildInfoMini({ world, params, user }) {
  const build = world.build(params.id);
  check(build.location.regionId === user.regionId, 'Unknown build ' + params.id);
  return views.buildMiniInfo(build);
}

module.exports = [
  ['/region/list', list, { auth: 'playerOrAdmin' }],
  ['/region/:id/infoMini', infoMini],
  ['/build/:id/infoMini', buildInfoMini],
  ['/region/:id/buildsStat', ({ world, params }) => {
    const r = region(world, params.id);
    return Object.fromEntries(world.buildsOfRegion(r._id).map((b) => [b._id, world.state.buildStats[b._id] || 0]));
  }],
];
