'use strict';
const { now } = require('../clock');
const builds = require('./builds');
const money = require('./money');
const { currentDay } = require('./journal');

// Rewarded "fixed" views a level pays per game day (adsRewards.daily of its level entry).
function dailyViews(world, user) {
  const entry = world.levelEntry(user.level);
  return entry && entry.adsRewards ? entry.adsRewards.daily : 0;
}

// The player's rewarded views of the current game day.
function viewsToday(world, user) {
  const count = world.state.adCounts[user._id];
  return count && count.day === currentDay(world, user._id).number ? count.views : 0;
}

// The player's view that waits for its confirmation, if any; expired ones are dropped first.
function openViewOf(world, user) {
  dropExpired(world);
  return Object.values(world.state.adViews).find((v) => v.userId === user._id);
}

function dropExpired(world) {
  const t = now();
  for (const [id, view] of Object.entries(world.state.adViews)) {
    if (t < view.createdAt + world.rules.adViewExpirySeconds) continue;
    delete world.state.adViews[id];
    world.changed = true;
  }
}

// Pays a confirmed view: the fixed reward within the day's figure, or the speed-up of a construction.
function reward(world, user, id, view) {
  delete world.state.adViews[id];
  world.changed = true;
  if (view.name === 'fixed') {
    const seen = viewsToday(world, user);
    if (seen >= dailyViews(world, user)) return;
    world.state.adCounts[user._id] = { day: currentDay(world, user._id).number, views: seen + 1 };
    money.credit(world, user, view.amount, 'ads');
  }
  const build = view.buildId && world.state.builds[view.buildId];
  if (build && !builds.isBuilt(build)) {
    build.building.finish = Math.max(now(), build.building.finish - world.rules.fastBuildSeconds);
    world.touchBuild(build);
  }
  world.push.ads(user._id, { event: 'adsViewDone', data: { _id: id, name: view.name, amount: view.amount } });
}

module.exports = { dailyViews, viewsToday, openViewOf, dropExpired, reward };
