'use strict';
const { str, int, bool } = require('../validate');
const { check } = require('../errors');
const { now } = require('../clock');
const builds = require('../game/builds');
const money = require('../game/money');
const journal = require('../game/journal');
const trade = require('../game/trade');
const { roundHalfEven } = require('../numbers');
const { requireLevel } = require('../game/permissions');

// Supplier offers for a needed catalogue perk: free lines of its first antipod in the region.
function connections({ world, body, user }) {
  const need = world.perk(str(body, 'perkId'));
  check(need, 'Unknown perk ' + body.perkId);
  const produced = need.antipods && need.antipods[0];
  const regionId = typeof body.regionId === 'string' && body.regionId ? body.regionId : user.regionId;
  const list = [];
  for (const build of world.buildsOfRegion(regionId)) {
    if (!builds.isBuilt(build) || build.destroying) continue;
    for (const line of build.perksProduce.positive) {
      if (line.perkId !== produced || line.opponentPerkId) continue;
      const perk = world.perk(line.perkId);
      list.push({ buildId: build._id, owner: build.owner, location: build.location, _id: line._id, speed: perk ? 3600 / perk.duration : 0 });
    }
  }
  return { connections: list, total: list.length };
}

function sellerOf(world, body, build, need) {
  const seller = world.build(str(body, 'sellerBuildId'));
  const line = builds.lineOf(seller, str(body, 'sellerPerkId'), 'positive');
  check(line, 'Unknown produced perk ' + body.sellerPerkId);
  const needPerk = world.perk(need.perkId);
  check(needPerk && needPerk.antipods && needPerk.antipods[0] === line.perkId, 'The seller does not produce what this need asks for');
  check(builds.isBuilt(seller) && !seller.destroying, 'The seller build is not working');
  check(seller.location.regionId === build.location.regionId, 'The seller build is in another region');
  return { seller, line };
}

function ownNeed(world, user, params, body) {
  const build = world.ownBuild(user, params.id);
  const need = builds.lineOf(build, str(body, 'perkId'), 'negative');
  check(need, 'Unknown needed perk ' + body.perkId);
  return { build, need };
}

function perkConnection({ world, body, user, params }) {
  const { build, need } = ownNeed(world, user, params, body);
  if (bool(body, 'remove')) {
    check(need.opponentBuildId, 'The need has no alliance');
    builds.unlinkNeed(world, build, need);
    journal.addLog(world, user._id, 'build_connectionlost', { buildId: build._id });
    return;
  }
  const { seller, line } = sellerOf(world, body, build, need);
  check(seller._id !== build._id, 'A build cannot supply itself');
  check(!line.opponentPerkId || line.opponentPerkId === need._id, 'The seller already supplies another build');
  builds.unlinkNeed(world, build, need);
  const t = now();
  Object.assign(need, { opponentPerkId: line._id, opponentBuildId: seller._id, connected: t });
  Object.assign(line, { opponentPerkId: need._id, opponentBuildId: build._id, connected: t });
  world.touchBuild(build);
  world.touchBuild(seller);
  world.push.region(build.location.regionId, 'buildPerkConnection', { buildId: build._id, sellerBuildId: seller._id });
}

function perkBuy({ world, body, user, params }) {
  const { build, need } = ownNeed(world, user, params, body);
  requireLevel(world, user, 'BuyProducts');
  const { seller, line } = sellerOf(world, body, build, need);
  const count = int(body, 'count', { min: 1 });
  check(count <= line.producedCount, `Only ${line.producedCount} in stock`);
  check(count <= need.opponentPerkCount - need.opponentPerkCountBought, 'More than the build needs');
  trade.deliver(world, { buyer: build, need, seller, line, count, charge: true });
}

function perkSell({ world, body, user, params }) {
  const build = world.ownBuild(user, params.id);
  const line = builds.lineOf(build, str(body, 'perkId'), 'positive');
  check(line, 'Unknown produced perk ' + body.perkId);
  const count = int(body, 'count', { min: 1 });
  check(count <= line.producedCount, `Only ${line.producedCount} in stock`);
  const perk = world.perk(line.perkId);
  // Half the catalogue cost per unit, rounded once over the whole sale as the client shows it.
  const amount = roundHalfEven((perk ? perk.cost : 0) * 0.5 * count);
  trade.takeStock(world, build, line, count);
  money.credit(world, user, amount, 'perksell', build._id);
  journal.addLog(world, user._id, 'build_perksell', { buildId: build._id, negativePerkId: null, positivePerkId: line._id, amount });
  world.touchBuild(build);
}

function connectionRemove({ world, body, user, params }) {
  const build = world.ownBuild(user, params.id);
  const perkId = str(body, 'perkId');
  const line = builds.lineOf(build, perkId, 'positive');
  const need = builds.lineOf(build, perkId, 'negative');
  check(line || need, 'Unknown perk ' + perkId);
  check((line || need).opponentBuildId, 'The perk has no alliance');
  if (line) builds.unlinkLine(world, build, line);
  else builds.unlinkNeed(world, build, need);
}

module.exports = [
  ['/build/connections', connections],
  ['/build/:id/perkconnection', perkConnection],
  ['/build/:id/perkbuy', perkBuy],
  ['/build/:id/perksell', perkSell],
  ['/build/:id/connectionremove', connectionRemove],
];
