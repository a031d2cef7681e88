'use strict';
const { now } = require('../clock');
const money = require('./money');
const journal = require('./journal');

// Stock leaves a line; a line that stopped on a full warehouse starts a new cycle.
function takeStock(world, build, line, count) {
  line.producedCount -= count;
  if (line.stop && build.started) {
    const perk = world.perk(line.perkId);
    const t = now();
    Object.assign(line, { stop: 0, progress: 0, start: t, finish: t + (perk ? perk.duration : 60) });
  }
  build.properties.sold = (build.properties.sold || 0) + count;
  offerReward(world, build);
}

// Every `buildRewardEvery` units sold put a level reward on the building.
function offerReward(world, build) {
  const every = world.rules.buildRewardEvery;
  if (build.reward || build.properties.sold < every * build.level) return;
  const type = world.buildType(build.typeId);
  build.reward = { count: Math.round((type ? type.price : 100) / 5) * build.level, experience: 10 * build.level };
}

function fill(need, count) {
  need.opponentPerkCountBought += count;
  need.progress = need.opponentPerkCount > 0 ? Math.min(100, Math.floor(need.opponentPerkCountBought * 100 / need.opponentPerkCount)) : 100;
}

// Moves units from a seller line to a need; the buyer pays the seller's price unless both belong to one player.
function deliver(world, { buyer, need, seller, line, count, charge }) {
  const buyerUser = world.state.users[buyer.owner];
  const sellerUser = world.state.users[seller.owner];
  const free = buyer.owner === seller.owner;
  let units = count;
  if (!free) {
    const affordable = line.price > 0 ? Math.floor(buyerUser.balance / line.price) : count;
    if (charge) {
      money.charge(world, buyerUser, line.price * count, 'perkbuy', buyer._id);
    } else {
      units = Math.min(count, affordable);
      if (units <= 0) return 0;
      money.charge(world, buyerUser, line.price * units, 'perkbuy', buyer._id);
    }
    money.credit(world, sellerUser, line.price * units, 'perksell', seller._id);
  }
  takeStock(world, seller, line, units);
  fill(need, units);
  journal.addLog(world, seller.owner, 'build_perksell', { buildId: seller._id, negativePerkId: need._id, positivePerkId: line._id, amount: free ? 0 : line.price * units });
  if (need.progress >= 100) journal.addLog(world, buyer.owner, 'perk_produced_negative', { buildId: buyer._id, perkId: need._id });
  world.touchBuild(buyer);
  world.touchBuild(seller);
  return units;
}

module.exports = { takeStock, deliver, fill };
