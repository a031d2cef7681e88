'use strict';
const { now } = require('../clock');
const builds = require('./builds');
const money = require('./money');
const journal = require('./journal');
const trade = require('./trade');
const rent = require('./rent');
const lifecycle = require('./lifecycle');
const board = require('./board');
const adverts = require('./adverts');

function duration(world, perkId) {
  const perk = world.perk(perkId);
  return perk && perk.duration > 0 ? perk.duration : 60;
}

function produce(world, build, t) {
  for (const line of build.perksProduce.positive) {
    if (line.stop || !line.finish || t < line.finish) continue;
    const d = duration(world, line.perkId);
    const cycles = Math.floor((t - line.start) / d);
    line.producedCount = Math.min(line.count, line.producedCount + cycles);
    if (line.producedCount >= line.count) {
      Object.assign(line, { stop: t, progress: 0 });
      journal.addLog(world, build.owner, 'perk_produced_positive_all', { buildId: build._id, perkId: line._id, count: line.producedCount });
    } else {
      line.start += cycles * d;
      line.finish = line.start + d;
    }
    world.touchBuild(build);
  }
}

function consume(world, build, t) {
  for (const need of build.perksProduce.negative) {
    if (need.opponentBuildId && need.opponentPerkCountBought < need.opponentPerkCount) {
      const seller = world.state.builds[need.opponentBuildId];
      const line = seller && builds.lineOf(seller, need.opponentPerkId, 'positive');
      const units = line ? Math.min(line.producedCount, need.opponentPerkCount - need.opponentPerkCountBought) : 0;
      if (units > 0) trade.deliver(world, { buyer: build, need, seller, line, count: units, charge: false });
    }
    if (!need.finish || t < need.finish) continue;
    need.stop = need.opponentPerkCountBought >= need.opponentPerkCount ? 0 : t;
    Object.assign(need, { start: t, finish: t + duration(world, need.perkId), opponentPerkCountBought: 0, progress: 0 });
    world.touchBuild(build);
  }
}

// Tenants come while every need of the last period was met and leave otherwise; they pay rent.
function settleRent(world, build, t) {
  const last = build.properties.lastRent || build.createdAt;
  if (t - last < world.rules.rentIntervalSeconds) return;
  build.properties.lastRent = t;
  rent.payRent(world, build);
  const d = build.dwellers;
  const s = world.settings;
  const satisfied = build.perksProduce.negative.every((n) => !n.stop);
  const before = d.totalActive;
  if (satisfied) d.totalActive = Math.min(d.limit, before + Math.ceil(d.limit * s.dwellersIncreaseRate));
  else d.totalActive = Math.max(0, before - Math.ceil(d.limit * s.dwellersDecreaseRate));
  d.total = d.totalActive;
  if (before > 0 && d.totalActive === 0) journal.addLog(world, build.owner, 'dwellers_outdone', { buildId: build._id });
  const owner = world.state.users[build.owner];
  if (owner) money.credit(world, owner, d.totalActive * d.rent, 'dwellersrentIncome', build._id);
  world.touchBuild(build);
}

// The cancel cooldown ends, and an order that became active since the last step is pushed so that the
// clients judge the raid again (an order is active once its activation lies before the server time).
function raidTimers(world, build, t, since) {
  const raids = build.raids;
  if (!raids.canCancel && t >= raids.canCancelTimestamp) {
    raids.canCancel = true;
    world.touchBuild(build);
  }
  if (raids.list.some((o) => o.activation >= since && o.activation < t)) world.touchBuild(build);
}

function buildings(world, t, since) {
  for (const build of Object.values(world.state.builds)) {
    if (build.destroying) {
      if (t >= build.destroying.finish) lifecycle.finishDestroy(world, build);
      continue;
    }
    if (!builds.isBuilt(build)) {
      if (t >= build.building.finish) lifecycle.finishBuild(world, build);
      continue;
    }
    raidTimers(world, build, t, since);
    if (!build.started) continue;
    produce(world, build, t);
    consume(world, build, t);
    settleRent(world, build, t);
  }
}

function deposits(world, t) {
  for (const user of Object.values(world.state.users)) {
    for (const d of user.deposits) {
      if (!d.finished && t >= d.finish) {
        d.finished = true;
        world.touchUser(user);
      }
    }
  }
}

function days(world, elapsed, t) {
  for (const region of world.state.regions) {
    region.day.time += elapsed;
    let dayEnded = false;
    while (region.day.time >= region.day.duration && region.day.duration > 0) {
      region.day.time -= region.day.duration;
      region.day.day += 1;
      dayEnded = true;
    }
    if (dayEnded) {
      board.recalculate(world, region);
      world.push.region(region._id, 'dayEnd', { day: region.day.day });
    }
    if (dayEnded || t >= world.nextDayPush) world.push.regionDay(region);
  }
  if (t >= world.nextDayPush) world.nextDayPush = t + world.rules.dayPushSeconds;
  world.changed = true;
}

// One step of the game rules; `elapsed` is the whole seconds since the previous step.
function tick(world, elapsed) {
  const t = now();
  const since = world.lastStepTime === undefined ? t : world.lastStepTime;
  world.lastStepTime = t;
  buildings(world, t, since);
  deposits(world, t);
  adverts.dropExpired(world);
  if (elapsed > 0) days(world, elapsed, t);
  world.flush();
}

module.exports = { tick };
