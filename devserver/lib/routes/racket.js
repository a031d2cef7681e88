'use strict';
const { check } = require('../errors');
const { now } = require('../clock');
const money = require('../game/money');
const { requireLevel } = require('../game/permissions');

// Whether victim may be robbed by user now: another player of his region with the level and money of a victim.
function racketable(world, user, victim) {
  const r = world.settings.racket;
  return victim._id !== user._id && victim.regionId === user.regionId && victim.level >= r.victimMinLevel && victim.balance >= r.victimMinBalance;
}

function victims(world, user) {
  const r = world.settings.racket;
  return Object.values(world.state.users)
    .filter((u) => racketable(world, user, u))
    .map((u) => ({ _id: u._id, name: u.name, balance: u.balance, theftAmount: Math.floor(u.balance * r.stolePercent / 100), chance: world.rules.racketChance }));
}

function list({ world, user }) {
  requireLevel(world, user, 'MafiaRacket');
  money.charge(world, user, world.settings.racket.victimListPrice, 'racket');
  const found = victims(world, user);
  world.state.racketLists[user._id] = found.map((v) => v._id);
  for (const v of found) world.push.userEvent(v._id, 'racketList', { status: 'open', racketer: user._id, amount: 0 });
  return found;
}

// A heist on a victim of the caller's last list; a failure answers with the next candidates.
function apply({ world, user, params }) {
  requireLevel(world, user, 'MafiaRacket');
  const allowed = world.state.racketLists[user._id] || [];
  check(allowed.includes(params.id), 'Buy a victim list and pick a victim from it');
  const victim = world.user(params.id);
  check(racketable(world, user, victim), 'This player cannot be racketed now');
  const r = world.settings.racket;
  money.charge(world, user, r.price, 'racket');
  world.state.racketLists[user._id] = allowed.filter((id) => id !== victim._id);
  if (Math.random() >= world.rules.racketChance) {
    world.push.userEvent(victim._id, 'racketApply', { status: 'fail', racketer: user._id, amount: 0 });
    const next = victims(world, user).filter((v) => world.state.racketLists[user._id].includes(v._id));
    return { reply: { status: 'error', error: { code: 'racketFailed', userList: next }, timestamp: now() } };
  }
  const stolen = Math.min(victim.balance, Math.floor(victim.balance * r.stolePercent / 100));
  const mafia = Math.trunc(stolen * r.mafiaStolePercent / 100);
  money.charge(world, victim, stolen, 'stolen');
  money.credit(world, user, stolen - mafia, 'racket');
  world.push.userEvent(victim._id, 'racketApply', { status: 'success', racketer: user._id, amount: stolen });
  return { reply: { status: 'ok', timestamp: now() } };
}

module.exports = [
  ['/racket/list', list],
  ['/racket/:id/apply', apply],
];
