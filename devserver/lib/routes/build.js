'use strict';
const { str, int, bool, obj } = require('../validate');
const { check } = require('../errors');
const { now } = require('../clock');
const builds = require('../game/builds');
const money = require('../game/money');
const journal = require('../game/journal');
const progress = require('../game/progress');
const rent = require('../game/rent');
const { finishDestroy } = require('../game/lifecycle');
const { requireLevel } = require('../game/permissions');

function list({ world, body, user }) {
  const regionId = typeof body.regionId === 'string' && body.regionId ? body.regionId : user.regionId;
  const limit = body.limit === undefined || body.limit === null ? 1000 : int(body, 'limit', { min: 0, max: 10000 });
  const skip = body.skip === undefined || body.skip === null ? 0 : int(body, 'skip', { min: 0 });
  let all = world.buildsOfRegion(regionId);
  if (bool(body, 'owner')) all = all.filter((b) => b.owner === user._id);
  return { builds: all.slice(skip, skip + limit), total: all.length };
}

function create({ world, body, user }) {
  const street = world.street(str(body, 'streetId'));
  const type = world.buildType(str(body, 'typeId'));
  check(type, 'Unknown build type ' + body.typeId);
  check(user.level >= type.minUserLevel, `${type.name} needs level ${type.minUserLevel}`);
  check(!world.isPackType(type._id) || user.builds.some((b) => b.typeId === type._id), `${type.name} comes with a building pack you have not bought`);
  check(street.regionId === user.regionId, 'The street is not in your region');
  const position = obj(body, 'position');
  builds.checkFree(world, street._id, position);
  if (street.owner !== user._id) {
    rent.placeOrder(world, { user, street, type, position });
    return;
  }
  money.charge(world, user, type.price, 'building');
  const build = builds.newBuild(world, { type, owner: user, street, position: { angle: 0, ...position }, withStart: bool(body, 'withStart') });
  world.state.builds[build._id] = build;
  journal.addLog(world, user._id, 'build_create', { buildId: build._id, amount: type.price });
  world.push.region(build.location.regionId, 'newBuild', { buildData: build });
  world.touchBuild(build);
}

function destroy({ world, body, user, params }) {
  const build = world.build(params.id);
  check(rent.mayDemolish(world, user, build), 'Build ' + params.id + ' belongs to another user');
  check(!build.destroying, 'The build is already being demolished');
  check(builds.isBuilt(build), 'The build is under construction: cancel it instead');
  const seconds = bool(body, 'momentum') ? 0 : world.rules.destroySeconds;
  build.destroying = builds.timer(seconds, now());
  builds.unlinkAll(world, build);
  world.push.region(build.location.regionId, 'buildDestroy', { buildData: build });
  world.touchBuild(build);
  if (seconds === 0) finishDestroy(world, build);
}

function cancel({ world, user, params }) {
  const build = world.ownBuild(user, params.id);
  check(!builds.isBuilt(build), 'The build is not under construction');
  const type = world.buildType(build.typeId);
  const refund = type ? type.price : 0;
  money.credit(world, user, refund, 'building');
  journal.addLog(world, user._id, 'build_cancel', { buildId: build._id, amount: refund });
  builds.remove(world, build);
}

function start({ world, user, params }) {
  const build = world.ownBuild(user, params.id);
  check(builds.isBuilt(build), 'The build is under construction');
  check(!build.destroying, 'The build is being demolished');
  check(!build.started, 'The build is already started');
  build.started = true;
  builds.startProduction(world, build);
  for (const line of build.perksProduce.positive) journal.addLog(world, user._id, 'perk_start_positive', { buildId: build._id, perkId: line._id });
  world.touchBuild(build);
}

function claimReward({ world, user, params }) {
  const build = world.ownBuild(user, params.id);
  check(build.reward, 'The build has no reward to claim');
  const { count, experience } = build.reward;
  delete build.reward;
  build.level += 1;
  money.credit(world, user, count, 'rewards', build._id);
  progress.addExperience(world, user, experience);
  progress.updateRating(world, user);
  journal.addLog(world, user._id, 'build_reward', { buildId: build._id, level: build.level });
  world.touchBuild(build);
}

function perkPrice({ world, body, user, params }) {
  const build = world.ownBuild(user, params.id);
  requireLevel(world, user, 'CustomPerkPrice');
  const line = builds.lineOf(build, str(body, 'perkId'), 'positive');
  check(line, 'Unknown produced perk ' + body.perkId);
  const cost = world.perk(line.perkId).cost;
  const min = cost - Math.floor(cost * 0.2);
  const max = cost + Math.ceil(cost * 0.2);
  line.price = int(body, 'price', { min: Math.max(0, min), max });
  world.touchBuild(build);
}

module.exports = [
  ['/build/list', list],
  ['/build/create', create],
  ['/build/:id/destroy', destroy],
  ['/build/:id/cancel', cancel],
  ['/build/:id/start', start],
  ['/build/:id/claimreward', claimReward],
  ['/build/:id/perkprice', perkPrice],
];
