'use strict';
const { newId } = require('../ids');
const { now } = require('../clock');
const { check } = require('../errors');
const builds = require('./builds');
const money = require('./money');
const journal = require('./journal');
const { requireLevel } = require('./permissions');

// The points of every street that its owner may let (rules.rentPoints: their numbers along the street, x is 1).
function isRentPoint(world, position) {
  return position.x === 1 && (world.rules.rentPoints || []).includes(position.y);
}

// The priced entry of a rent point in the street's points[]; a rent point without one has no price yet.
function rentPoint(street, position) {
  return street.points.find((p) => p.x === position.x && p.y === position.y);
}

// A request to build on another player's rent point becomes an order for the street owner.
function placeOrder(world, { user, street, type, position }) {
  requireLevel(world, user, 'Rent');
  check(isRentPoint(world, position), `Point ${position.x},${position.y} of street ${street._id} is not for rent`);
  check(rentPoint(street, position), `Point ${position.x},${position.y} of street ${street._id} has no rent price yet`);
  check((world.rules.rentTypes || []).includes(type._id), `${type.name} cannot be built on a rented point`);
  const mine = Object.values(world.state.orders).some((o) => o.owner === user._id && o.location.streetId === street._id && o.position.x === position.x && o.position.y === position.y);
  check(!mine, 'You already asked to rent this point');
  check(user.balance >= type.price, `Not enough money: ${type.price} needed, ${user.balance} available`);
  const order = {
    location: { cityId: street.cityId, regionId: street.regionId, streetId: street._id },
    position: { angle: Number.isInteger(position.angle) ? position.angle : 0, rental: true, x: position.x, y: position.y },
    _id: newId(),
    owner: user._id,
    name: user.name,
    typeId: type._id,
    createdAt: now(),
  };
  world.state.orders[order._id] = order;
  world.changed = true;
  const draft = builds.newBuild(world, { type, owner: user, street, position: order.position, withStart: true });
  draft.position = { x: order.position.x, y: order.position.y, angle: order.position.angle };
  world.push.region(street.regionId, 'newBuildOrder', { buildData: draft });
  world.push.userEvent(street.owner, 'rentOrder', { streetId: street._id, x: position.x, y: position.y });
}

// The street owner accepts: the requester pays and the building goes up on the point.
function applyOrder(world, user, order) {
  const street = world.street(order.location.streetId);
  check(street.owner === user._id, 'Only the street owner accepts rental orders');
  requireLevel(world, user, 'Rent');
  builds.checkFree(world, street._id, order.position);
  const renter = world.user(order.owner);
  const type = world.buildType(order.typeId);
  check(type, 'Unknown build type ' + order.typeId);
  money.charge(world, renter, type.price, 'building');
  const build = builds.newBuild(world, { type, owner: renter, street, position: order.position, withStart: true });
  build.position = { x: order.position.x, y: order.position.y, angle: order.position.angle };
  world.state.builds[build._id] = build;
  for (const [id, o] of Object.entries(world.state.orders)) {
    if (o.location.streetId === street._id && o.position.x === order.position.x && o.position.y === order.position.y) delete world.state.orders[id];
  }
  journal.addLog(world, renter._id, 'build_create', { buildId: build._id, amount: type.price });
  world.push.region(street.regionId, 'newBuild', { buildData: build });
  world.push.userEvent(renter._id, 'rentOrderApply', { streetId: street._id, x: order.position.x, y: order.position.y });
  world.touchBuild(build);
}

// The player may demolish the building: its owner, or the owner of the street it rents a point of.
function mayDemolish(world, user, build) {
  if (build.owner === user._id) return true;
  const street = world.state.streets[build.location.streetId];
  return Boolean(street) && street.owner === user._id && street.owner !== build.owner;
}

// Periodic rent of a building: land fee and, on another player's street, the point's rent.
function payRent(world, build) {
  const owner = world.state.users[build.owner];
  if (!owner) return;
  const street = world.state.streets[build.location.streetId];
  if (street && street.owner !== owner._id) {
    const point = rentPoint(street, build.position);
    const due = build.fees.land + (point ? point.rent : 0);
    const paid = money.collect(world, owner, due, 'streetrent', build._id);
    const landlord = world.state.users[street.owner];
    if (landlord) money.credit(world, landlord, paid, 'streetrentIncome');
  } else {
    money.collect(world, owner, build.fees.land, 'landrent', build._id);
  }
}

module.exports = { isRentPoint, placeOrder, applyOrder, mayDemolish, payRent };
