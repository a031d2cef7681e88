'use strict';
const auth = require('../auth');
const views = require('../views');
const accounts = require('../game/accounts');
const builds = require('../game/builds');
const money = require('../game/money');
const { str, text, clip, int, bool, obj } = require('../validate');
const { check, refuse, GameError } = require('../errors');
const { now } = require('../clock');
const { own } = require('../ids');

const MAX_NAME = 40;
const MAX_GUIDE = 200;
const MAX_GUIDE_BYTES = 64 * 1024;
const MAX_SOCIAL_TEXT = 256;
const MAX_PUSH_TOKEN = 4096;

// A login is taken when it names an account or a social id linked to one.
function loginTaken(world, login) {
  return Boolean(accounts.userByLogin(world, login) || accounts.userBySocialLogin(world, login));
}

async function signup({ world, body }) {
  const login = text(body, 'login');
  const password = str(body, 'password');
  if (login.length > MAX_SOCIAL_TEXT || password.length > MAX_SOCIAL_TEXT) throw new GameError(`login and password must be at most ${MAX_SOCIAL_TEXT} characters`, 400);
  const given = text(body, 'name', { optional: true, allowEmpty: true });
  const name = given ? clip(given, MAX_NAME) : 'New Corporation';
  check(!loginTaken(world, login), 'Login is already taken');
  const { salt, hash } = await auth.hashPassword(password);
  check(!loginTaken(world, login), 'Login is already taken');
  const user = accounts.newUser(world, { login, name, salt, hash });
  world.state.users[user._id] = user;
  world.changed = true;
  world.push.region(user.regionId, 'newUser', { userId: user._id });
  return views.registration(user, auth.issueToken(world.state, user, world.rules.maxTokensPerUser));
}

async function signin({ world, body }) {
  const login = str(body, 'login');
  const password = str(body, 'password');
  const byLogin = accounts.userByLogin(world, login);
  let user = null;
  if (byLogin && await auth.verifyPassword(password, byLogin.secret.salt, byLogin.secret.hash)) user = byLogin;
  if (!user) {
    const social = accounts.userBySocialLogin(world, login);
    const secret = social && own(social.socialSecrets, login);
    if (secret && await auth.verifyPassword(password, secret.salt, secret.hash)) user = social;
  }
  if (!user) refuse('Unknown login or wrong password');
  if (typeof body.ptoken === 'string') {
    if (body.ptoken.length > MAX_PUSH_TOKEN) throw new GameError(`ptoken must be at most ${MAX_PUSH_TOKEN} characters`, 400);
    user.ptoken = body.ptoken;
  }
  accounts.recordSignin(world, user);
  world.changed = true;
  return views.profile(user, auth.issueToken(world.state, user, world.rules.maxTokensPerUser));
}

async function editSocial(world, user, social) {
  const name = text(social, 'name');
  const login = text(social, 'login');
  if (name.length > MAX_SOCIAL_TEXT || login.length > MAX_SOCIAL_TEXT) throw new GameError(`social name and login must be at most ${MAX_SOCIAL_TEXT} characters`, 400);
  check(login !== '__proto__', 'This social login cannot be linked');
  if (social.delete === true) {
    user.socials = user.socials.filter((s) => !(s.name === name && s.login === login));
    delete user.socialSecrets[login];
    return;
  }
  const password = str(social, 'password');
  const taken = () => {
    const holder = accounts.userByLogin(world, login) || accounts.userBySocialLogin(world, login);
    return holder && holder !== user;
  };
  check(!taken(), 'This social account is already linked to another player');
  const { salt, hash } = await auth.hashPassword(password);
  check(!taken(), 'This social account is already linked to another player');
  user.socials = user.socials.filter((s) => s.login !== login);
  user.socials.push({ name, login, timestamp: now() });
  user.socialSecrets[login] = { salt, hash };
}

async function edit({ world, body, user, token }) {
  if (body.name !== undefined && body.name !== null) {
    const name = text(body, 'name');
    check([...name].length <= MAX_NAME, `name must be at most ${MAX_NAME} characters`);
    user.name = name;
  }
  if (body.logo !== undefined && body.logo !== null) user.logo = int(body, 'logo', { min: 0, max: world.rules.avatarCount - 1 });
  if (body.social !== undefined && body.social !== null) await editSocial(world, user, obj(body, 'social'));
  if (body.guide !== undefined && body.guide !== null) {
    check(Array.isArray(body.guide) && body.guide.length <= MAX_GUIDE, `guide must be a list of at most ${MAX_GUIDE} entries`);
    check(body.guide.every((g) => g && typeof g === 'object' && !Array.isArray(g)), 'guide entries must be objects');
    if (Buffer.byteLength(JSON.stringify(body.guide)) > MAX_GUIDE_BYTES) throw new GameError(`guide must be at most ${MAX_GUIDE_BYTES} bytes`, 400);
    user.guide = body.guide;
  }
  world.touchUser(user);
  return views.profile(user, token);
}

function claimReward({ world, body, user, token }) {
  const rewardId = str(body, 'rewardId');
  const reward = user.rewards.find((r) => r._id === rewardId);
  check(reward, 'Unknown reward ' + rewardId);
  user.rewards = user.rewards.filter((r) => r !== reward);
  money.credit(world, user, reward.amount, 'rewards');
  world.changed = true;
  return views.profile(user, token);
}

// The client credits its daily quests itself: a reward is at most the largest quest reward of the user's
// level, and the one charge is the price of a paid reroll, which the balance must cover.
function topup({ world, body, user }) {
  const userId = str(body, 'userId');
  check(userId === user._id, 'A top-up is only allowed on your own account');
  const { largestRewardPerLevel, rerollPrice } = world.rules.quests;
  const amount = int(body, 'amount');
  if (amount === -rerollPrice) {
    money.charge(world, user, rerollPrice);
    return;
  }
  check(amount >= 1, `amount must be at least 1 or -${rerollPrice}`);
  const most = largestRewardPerLevel * user.level;
  check(amount <= most, `amount must be at most ${most} at level ${user.level}`);
  money.credit(world, user, amount, 'rewards');
}

function bankrupt({ world, body, user }) {
  const full = bool(body, 'full');
  for (const build of world.buildsOf(user._id)) builds.remove(world, build);
  for (const [id, order] of Object.entries(world.state.orders)) if (order.owner === user._id) delete world.state.orders[id];
  const s = world.settings;
  Object.assign(user, { balance: s.userInitialBalance, level: 1, experience: 0, rating: 0, isBankrupt: false, rewards: [], deposits: [] });
  if (full) {
    const street = world.streetOf(user._id);
    if (street) {
      for (const build of Object.values(world.state.builds)) if (build.location.streetId === street._id) builds.remove(world, build);
      for (const [id, order] of Object.entries(world.state.orders)) if (order.location.streetId === street._id) delete world.state.orders[id];
      delete world.state.streets[street._id];
    }
    user.guide = [];
    delete world.state.logs[user._id];
    delete world.state.summaries[user._id];
  }
  world.touchUser(user);
}

function info({ world, body }) {
  return views.userInfo(world.user(str(body, 'userId')));
}

module.exports = [
  ['/user/signup', signup, { auth: false }],
  ['/user/signin', signin, { auth: false }],
  ['/user/edit', edit],
  ['/user/claimreward', claimReward],
  ['/user/topup', topup],
  ['/user/bankrupt', bankrupt],
  ['/user/info', info],
];
