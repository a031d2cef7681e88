'use strict';
const { newId } = require('../ids');
const { str, bool, obj } = require('../validate');
const { check } = require('../errors');
const { now } = require('../clock');
const builds = require('../game/builds');
const money = require('../game/money');
const { securityOf } = require('../game/security');
const { requireLevel } = require('../game/permissions');
const { sharesCell } = require('../game/cells');

function create({ world, user, params }) {
  const build = world.build(params.id);
  check(build.owner !== user._id, 'You cannot raid your own build');
  check(build.location.regionId === user.regionId, 'The build is not in your region');
  requireLevel(world, user, 'Raids');
  requireLevel(world, world.user(build.owner), 'Raids', 'The owner needs');
  check(build.started && builds.isBuilt(build) && !build.destroying, 'The build cannot be raided now: it is not working');
  check(world.streetOf(user._id), 'You need a street to raid');
  check(sharesCell(world, build, user._id), 'The build does not stand in a cell shared with one of your points');
  const t = now();
  const pending = build.raids.list.some((o) => o.raiderId === user._id && o.activation > t);
  check(!pending, 'Your last raid order on this build is not active yet');
  money.charge(world, user, world.rules.raidOrderPrice, null);
  build.raids.list.push({ _id: newId(), raiderId: user._id, activation: t + world.rules.raidActivationSeconds, cancelation: false });
  build.raids.stat.total += 1;
  build.raids.stat.nonactivated += 1;
  world.touchBuild(build);
  world.push.userEvent(build.owner, 'raidOrderCreate', { buildId: build._id });
}

function cancel({ world, body, user, params }) {
  const build = world.ownBuild(user, params.id);
  const raids = build.raids;
  const t = now();
  check(raids.list.length > 0, 'There are no raid orders on the build');
  const all = bool(body, 'all');
  // Only the last orders wait for the cooldown; repelling all is open whenever there are orders.
  check(all || raids.canCancel || t >= raids.canCancelTimestamp, 'Raid orders cannot be cancelled yet');
  const removed = all ? raids.list.splice(0) : raids.list.splice(raids.list.length - 1, 1);
  raids.stat.canceled += removed.length;
  Object.assign(raids, { lastCancel: t, canCancel: false, canCancelTimestamp: t + world.rules.raidCancelCooldownSeconds });
  world.touchBuild(build);
  for (const raider of new Set(removed.map((o) => o.raiderId))) world.push.userEvent(raider, 'raidOrderCancel', { buildId: build._id });
}

// Enough active orders move the building onto a free point of the attacker's street.
function apply({ world, body, user, params }) {
  const build = world.build(params.id);
  check(build.owner !== user._id, 'The build is already yours');
  requireLevel(world, user, 'Raids');
  check(!build.destroying, 'The build is being demolished');
  const street = world.street(str(body, 'streetId'));
  check(street.owner === user._id, 'A raided build moves only onto your own street');
  const position = obj(body, 'position');
  builds.checkFree(world, street._id, position, build._id);
  const t = now();
  const mine = build.raids.list.filter((o) => o.raiderId === user._id);
  const active = mine.filter((o) => o.activation < t).length;
  const victimStreet = world.state.streets[build.location.streetId];
  const needed = victimStreet ? securityOf(world, victimStreet) : world.rules.streetSecurityBase;
  check(mine.length > 0 && active === mine.length && active >= needed, `The raid needs ${needed} active orders, you have ${active}`);
  const oldOwner = build.owner;
  builds.unlinkAll(world, build);
  build.owner = user._id;
  build.location = { cityId: street.cityId, regionId: street.regionId, streetId: street._id };
  build.position = { x: position.x, y: position.y, angle: Number.isInteger(position.angle) ? position.angle : build.position.angle };
  build.raids.stat.activated += active;
  build.raids.list = [];
  world.touchBuild(build);
  world.touchUser(user);
  if (world.state.users[oldOwner]) world.touchUser(world.state.users[oldOwner]);
  world.push.userEvent(oldOwner, 'raidOrderApply', { buildId: build._id, newOwner: user._id });
  return build;
}

module.exports = [
  ['/raidorders/:id/create', create],
  ['/raidorders/:id/cancel', cancel],
  ['/raidorders/:id/apply', apply],
];
