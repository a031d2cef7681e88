'use strict';
const crypto = require('crypto');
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
  return world.admin.names(login) || Boolean(accounts.userByLogin(world, login) || accounts.userBySocialLogin(world, login));
}

// A social account proves itself with the token its social-login stand-in signed: HMAC-SHA256 of
// "LocalSocial|" and the social id under the key the server was given. A known social id alone is no proof.
function socialTokenValid(world, login, token) {
  if (!world.socialKey || typeof token !== 'string') return false;
  const expected = crypto.createHmac('sha256', world.socialKey).update(`LocalSocial|${login}`).digest('hex');
  const given = Buffer.from(token, 'utf8');
  const wanted = Buffer.from(expected, 'utf8');
  return given.length === wanted.length && crypto.timingSafeEqual(given, wanted);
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

// The admin account's sign-in reply has the profile's shape; only its login and token mean anything.
function adminSignin(world, login, password) {
  const token = world.admin.signin(login, password);
  if (!token) refuse('Unknown login or wrong password');
  return {
    dwellers: { roles: { trainers: 0, employee: 0, staff: 0 }, count: 0, balance: 0, buses: [] },
    balance: 0, level: 0, login, name: 'Admin', regionId: '', token, _id: 'admin', cityId: '',
  };
}

async function signin({ world, body }) {
  const login = str(body, 'login');
  const password = str(body, 'password');
  if (world.admin.names(login)) return adminSignin(world, login, password);
  const byLogin = accounts.userByLogin(world, login);
  let user = null;
  if (byLogin && await auth.verifyPassword(password, byLogin.secret.salt, byLogin.secret.hash)) user = byLogin;
  if (!user) {
    const social = accounts.userBySocialLogin(world, login);
    const secret = social && own(social.socialSecrets, login);
    if (secret && socialTokenValid(world, login, body.socialToken) && await auth.verifyPassword(password, secret.salt, secret.hash)) user = social;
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

async function editSocial(world, user, social, socialToken) {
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
  check(socialTokenValid(world, login, socialToken), 'The social account could not be verified');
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
  if (body.social !== undefined && body.social !== null) await editSocial(world, user, obj(body, 'social'), body.socialToken);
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

// Accounts that rules.developers names by login may use the developers' cheats.
function isDeveloper(world, user) {
  return Array.isArray(world.rules.developers) && world.rules.developers.includes(user.login);
}

// The client credits its daily quests itself: a reward is at most the largest quest reward of the user's
// level (any amount for a developer), and the one charge is the price of a paid reroll, which the balance
// must cover.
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
  check(amount <= most || isDeveloper(world, user), `amount must be at most ${most} at level ${user.level}`);
  money.credit(world, user, amount, 'rewards');
}

// The developers' level cheat: sets a developer's own level; the profile push carries it.
function levelup({ world, body, user }) {
  check(isDeveloper(world, user), 'The level cheat is for developer accounts only');
  check(str(body, 'userId') === user._id, 'The level cheat is only allowed on your own account');
  user.level = int(body, 'level', { min: 1, max: Object.keys(world.settings.LevelSettings).length });
  world.touchUser(user);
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
  ['/user/signup', signup, { auth: false, form: true }],
  ['/user/signin', signin, { auth: false }],
  ['/user/edit', edit],
  ['/user/claimreward', claimReward],
  ['/user/topup', topup],
  ['/user/levelup', levelup],
  ['/user/bankrupt', bankrupt],
  ['/user/info', info],
];
