'use strict';
const { newId, own } = require('../ids');
const { now } = require('../clock');
const { refuse } = require('../errors');

function findRegionWithRoom(world) {
  const region = world.state.regions.find((r) => r.user.count < r.user.limit);
  if (!region) refuse('Every region is full');
  return region;
}

// A new account record placed in the first region with room.
function newUser(world, { login, name, salt, hash }) {
  const s = world.settings;
  const region = findRegionWithRoom(world);
  region.user.count += 1;
  return {
    dwellers: { roles: { trainees: s.newUserDwellerCount, employee: 0, staff: 0 }, count: s.newUserDwellerCount, balance: s.dwellerInitialBalance, buses: [] },
    balance: s.userInitialBalance,
    level: 1,
    experience: 0,
    rating: 0,
    logo: 0,
    assets: { fencingColor: false, dwellersColor: false },
    _id: newId(),
    login,
    name,
    regionId: region._id,
    cityId: region.cityId,
    guide: [],
    isBankrupt: false,
    socials: [],
    signins: { count: 0, last: 0, prev: 0 },
    rewards: [],
    builds: [],
    deposits: [],
    billboards: [],
    secret: { salt, hash },
    socialSecrets: {},
    ptoken: null,
    createdAt: now(),
  };
}

function userByLogin(world, login) {
  return Object.values(world.state.users).find((u) => u.login === login);
}

function userBySocialLogin(world, login) {
  return Object.values(world.state.users).find((u) => u.socialSecrets && own(u.socialSecrets, login));
}

const DAY = 86400;

// Records the sign-in and, on the first sign-in of a day, a pending login reward.
function recordSignin(world, user) {
  const t = now();
  const lastDay = Math.floor(user.signins.last / DAY);
  const today = Math.floor(t / DAY);
  user.signins = { count: user.signins.count + 1, last: t, prev: user.signins.last };
  if (lastDay === today || world.loginRewards === false) return;
  // The series goes on from yesterday's sign-in whether or not its reward was claimed.
  const streak = lastDay === today - 1 ? (user.loginStreak || 0) + 1 : 1;
  user.loginStreak = streak;
  user.rewards = user.rewards.filter((r) => r.name !== 'loginReward');
  const entry = world.levelEntry(user.level);
  const chain = entry ? entry.loginRewards : [];
  const step = chain.length ? chain[(streak - 1) % chain.length] : { reward: 0 };
  user.rewards.push({ data: { days: streak }, amount: step.reward, _id: newId(), name: 'loginReward', timestamp: t });
}

module.exports = { newUser, userByLogin, userBySocialLogin, recordSignin };
