'use strict';
const builds = require('./builds');
const money = require('./money');
const progress = require('./progress');

// Construction over: the owner gains experience, the building starts when asked to.
function finishBuild(world, build) {
  builds.finishConstruction(world, build);
  const owner = world.state.users[build.owner];
  const type = world.buildType(build.typeId);
  if (owner && type) {
    progress.addExperience(world, owner, Math.round(type.price * world.rules.buildExperiencePercent / 100));
    progress.updateRating(world, owner);
  }
  world.push.region(build.location.regionId, 'newBuildDone', { buildData: build });
  world.touchBuild(build);
}

// Demolition over: part of the price comes back and the building is gone.
function finishDestroy(world, build) {
  const owner = world.state.users[build.owner];
  const type = world.buildType(build.typeId);
  if (owner && type) money.credit(world, owner, Math.round(type.price * world.settings.buildDestroyMultiplexor), 'building');
  builds.remove(world, build);
  if (owner) progress.updateRating(world, owner);
}

module.exports = { finishBuild, finishDestroy };
