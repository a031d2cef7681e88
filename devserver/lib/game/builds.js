'use strict';
const { newId } = require('../ids');
const { now } = require('../clock');
const { check, refuse } = require('../errors');
const cells = require('./cells');

function timer(seconds, start) {
  return { time: seconds, start, finish: start + seconds, progress: 0 };
}

function emptyRaids() {
  return { lastCancel: 0, canCancel: true, canCancelTimestamp: 0, list: [], stat: { activated: 0, nonactivated: 0, canceled: 0, total: 0 } };
}

// A new building record of a type, under construction from now.
function newBuild(world, { type, owner, street, position, withStart }) {
  const t = now();
  return {
    prices: { original: type.price, custom: 0 },
    location: { cityId: street.cityId, regionId: street.regionId, streetId: street._id },
    building: timer(type.buildingTime, t),
    perksProduce: {
      positive: type.perks.positive.map((p) => ({
        _id: newId(), perkId: p.perkId, start: 0, finish: 0, stop: 0, connected: 0, progress: 0,
        price: world.perk(p.perkId) ? world.perk(p.perkId).cost : 0, count: p.count, producedCount: 0,
      })),
      negative: type.perks.negative.map((n) => ({
        _id: newId(), perkId: n.perkId, start: 0, finish: 0, stop: 0, connected: 0, progress: 0,
        opponentPerkCount: Number(n.opponentPerkCount), opponentPerkCountBought: 0,
      })),
    },
    dwellers: { list: [], total: 0, category: type.dwellers.category, limit: type.dwellers.limits[0] || 0, rent: type.dwellersRent, totalActive: 0, progress: 0 },
    fees: { land: type.landRent },
    raids: emptyRaids(),
    properties: { withStart: withStart ? 1 : 0, needsMet: 0, sold: 0 },
    level: 1,
    disabled: false,
    started: false,
    _id: newId(),
    owner: owner._id,
    typeId: type._id,
    position: { x: position.x, y: position.y, angle: position.angle },
    createdAt: t,
  };
}

function isBuilt(build) {
  return !build.building || build.building.progress >= 100;
}

function checkPosition(world, position) {
  check(position && typeof position === 'object', 'position is missing');
  for (const key of ['x', 'y']) check(Number.isInteger(position[key]), `position.${key} must be a whole number`);
  const maxAngle = world.rules.maxAngle;
  check(position.angle === undefined || (Number.isInteger(position.angle) && position.angle >= 0 && position.angle <= maxAngle),
    `position.angle must be a whole number from 0 to ${maxAngle}`);
  check(position.x === 1, 'position.x must be 1');
  check(position.y >= 1 && position.y <= world.rules.streetPointCount, `position.y must be from 1 to ${world.rules.streetPointCount}`);
}

// Refuses a point whose cell a standing building covers: the point itself or a point of a neighbouring street
// in the same cell. `movingId` names a building that moves onto the point.
function checkFree(world, streetId, position, movingId = null) {
  checkPosition(world, position);
  const street = world.street(streetId);
  const other = cells.buildInCell(world, street, position.y, movingId);
  if (!other) return;
  if (other.location.streetId === streetId) refuse(`Point ${position.x},${position.y} of street ${streetId} is taken`);
  refuse(`Point ${position.x},${position.y} of street ${streetId} shares its cell with build ${other._id}`);
}

// Starts every production line and consumption period of a built, started building.
function startProduction(world, build) {
  const t = now();
  for (const line of build.perksProduce.positive) {
    const perk = world.perk(line.perkId);
    const d = perk ? perk.duration : 60;
    Object.assign(line, { start: t, finish: t + d, stop: 0, progress: 0 });
  }
  for (const need of build.perksProduce.negative) {
    const perk = world.perk(need.perkId);
    const d = perk ? perk.duration : 60;
    Object.assign(need, { start: t, finish: t + d, stop: 0 });
  }
}

function finishConstruction(world, build) {
  build.building.progress = 100;
  build.building.finish = Math.min(build.building.finish, now());
  if (build.properties.withStart) {
    build.started = true;
    startProduction(world, build);
  }
}

function lineOf(build, perkInstanceId, side) {
  return build.perksProduce[side].find((p) => p._id === perkInstanceId);
}

function unlinkNeed(world, build, need) {
  if (!need.opponentBuildId) return;
  const seller = world.state.builds[need.opponentBuildId];
  const line = seller && lineOf(seller, need.opponentPerkId, 'positive');
  if (line) {
    delete line.opponentPerkId;
    delete line.opponentBuildId;
    line.connected = 0;
    world.touchBuild(seller);
  }
  delete need.opponentPerkId;
  delete need.opponentBuildId;
  need.connected = 0;
  world.touchBuild(build);
  world.push.region(build.location.regionId, 'buildPerkConnectionRemove', { buildId: build._id, sellerBuildId: seller ? seller._id : null });
}

function unlinkLine(world, build, line) {
  if (!line.opponentBuildId) return;
  const buyer = world.state.builds[line.opponentBuildId];
  const need = buyer && lineOf(buyer, line.opponentPerkId, 'negative');
  if (need) {
    unlinkNeed(world, buyer, need);
    return;
  }
  delete line.opponentPerkId;
  delete line.opponentBuildId;
  line.connected = 0;
  world.touchBuild(build);
}

function unlinkAll(world, build) {
  for (const need of build.perksProduce.negative) unlinkNeed(world, build, need);
  for (const line of build.perksProduce.positive) unlinkLine(world, build, line);
}

// Removes a building for good and tells the region.
function remove(world, build) {
  unlinkAll(world, build);
  delete world.state.builds[build._id];
  delete world.state.buildStats[build._id];
  world.touchedBuilds.delete(build._id);
  world.changed = true;
  world.push.region(build.location.regionId, 'buildDestroyDone', { buildId: build._id });
}

module.exports = {
  newBuild, isBuilt, checkPosition, checkFree, startProduction, finishConstruction,
  lineOf, unlinkNeed, unlinkLine, unlinkAll, remove, timer,
};
