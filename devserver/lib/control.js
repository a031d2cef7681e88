'use strict';
const auth = require('./auth');
const views = require('./views');
const accounts = require('./game/accounts');
const builds = require('./game/builds');
const board = require('./game/board');
const { freshState } = require('./state');
const { newId } = require('./ids');
const { now } = require('./clock');
const { str, int, obj } = require('./validate');
const { check } = require('./errors');
const { KINDS } = require('./faults');

// Test-only interface under /_control/, enabled by --control and answered on loopback only.
function controlRoutes(app) {
  const { world } = app;

  // The seed's values of the rules a test changed.
  const changedRules = {};

  // Back to the seed state; "loginRewards": false stops the daily sign-in rewards until the next reset.
  function reset(body) {
    world.loginRewards = !(body && body.loginRewards === false);
    Object.assign(world.rules, changedRules);
    for (const key of Object.keys(changedRules)) delete changedRules[key];
    world.state = freshState(world.seed);
    world.touchedUsers.clear();
    world.touchedBuilds.clear();
    world.changed = true;
    app.faults.clear();
    app.requests.clear();
  }

  function createStreet(user, wanted) {
    const taken = (x) => Object.values(world.state.streets).some((s) => s.regionId === user.regionId && s.position.x === x && s.position.y === 1);
    let x = wanted && Number.isInteger(wanted.x) ? wanted.x : 1;
    if (!(wanted && Number.isInteger(wanted.x))) while (taken(x)) x++;
    check(!taken(x), `Street position ${x},1 is taken`);
    const region = world.region(user.regionId);
    // A name given here is stored as sent, so that tests can store one the game routes refuse.
    const name = wanted && typeof wanted.name === 'string' ? wanted.name : user._id;
    const street = { matrix: { x: 1, y: 1000, total: 1000 }, _id: newId(), cityId: region.cityId, regionId: region._id, name,
      description: 'Street by user with id: ' + user._id, position: { x, y: 1 }, owner: user._id, points: [] };
    world.state.streets[street._id] = street;
    const { points, ...announced } = street;
    world.push.region(region._id, 'newUser', { userId: user._id, street: announced });
    return street;
  }

  async function players(body) {
    const login = str(body, 'login');
    const password = str(body, 'password');
    check(!accounts.userByLogin(world, login), 'Login is already taken');
    const { salt, hash } = await auth.hashPassword(password);
    const user = accounts.newUser(world, { login, name: typeof body.name === 'string' ? body.name : login, salt, hash });
    if (body.regionId) {
      const region = world.region(body.regionId);
      check(region, 'Unknown region ' + body.regionId);
      check(region._id === user.regionId || region.user.count < region.user.limit, 'Region ' + region._id + ' is full');
      world.region(user.regionId).user.count -= 1;
      region.user.count += 1;
      Object.assign(user, { regionId: region._id, cityId: region.cityId });
    }
    for (const key of ['balance', 'level', 'experience']) if (body[key] !== undefined) user[key] = int(body, key, { min: 0 });
    if (body.isBankrupt === true) user.isBankrupt = true;
    // A player who last signed in yesterday with a series of that many days.
    if (body.loginStreak !== undefined) {
      user.loginStreak = int(body, 'loginStreak', { min: 1 });
      user.signins = { count: 1, last: now() - 86400, prev: 0 };
    }
    // The tutorial progress list as the client saves it, and a previous sign-in that many seconds ago.
    if (body.guide !== undefined) {
      check(Array.isArray(body.guide) && body.guide.every((g) => g && typeof g === 'object'), 'guide must be a list of records');
      user.guide = body.guide;
    }
    if (body.signedInSecondsAgo !== undefined) {
      const last = now() - int(body, 'signedInSecondsAgo', { min: 0 });
      user.signins = { count: 1, last, prev: last };
    }
    if (body.rewards !== undefined) {
      check(Array.isArray(body.rewards), 'rewards must be a list');
      for (const r of body.rewards) {
        check(r && typeof r === 'object', 'a reward must be an object');
        user.rewards.push({ data: { days: 0 }, amount: int(r, 'amount', { min: 0 }), _id: newId(), name: str(r, 'name'), timestamp: user.createdAt });
      }
    }
    world.state.users[user._id] = user;
    const street = body.street ? createStreet(user, typeof body.street === 'object' ? body.street : null) : null;
    world.changed = true;
    return { profile: views.profile(user, auth.issueToken(world.state, user, world.rules.maxTokensPerUser)), street };
  }

  // Sets an existing player's money, level or experience and pushes his profile.
  function grant(body) {
    const user = world.user(str(body, 'userId'));
    for (const key of ['balance', 'level', 'experience']) if (body[key] !== undefined) user[key] = int(body, key, { min: 0 });
    world.touchUser(user);
    return views.profilePush(user);
  }

  function createBuild(body) {
    const owner = world.user(str(body, 'owner'));
    const type = world.buildType(str(body, 'typeId'));
    check(type, 'Unknown build type ' + body.typeId);
    const street = body.streetId ? world.street(body.streetId) : world.streetOf(owner._id);
    check(street, 'The owner has no street');
    const position = { angle: 0, ...obj(body, 'position') };
    // `sharedCell` places it in a cell another street's building holds, as records kept from before the
    // overlap rule may be; the point itself must still be free.
    if (body.sharedCell === true) {
      builds.checkPosition(world, position);
      check(!Object.values(world.state.builds).some((b) => b.location.streetId === street._id &&
        b.position.y === position.y), `Point ${position.x},${position.y} is taken`);
    } else {
      builds.checkFree(world, street._id, position);
    }
    const build = builds.newBuild(world, { type, owner, street, position, withStart: body.started !== false });
    if (body.built !== false) {
      builds.finishConstruction(world, build);
      build.started = body.started !== false;
      if (build.started) builds.startProduction(world, build);
    }
    if (body.level !== undefined) build.level = int(body, 'level', { min: 1 });
    if (body.producedCount !== undefined) {
      const produced = int(body, 'producedCount', { min: 0 });
      for (const line of build.perksProduce.positive) line.producedCount = Math.min(line.count, produced);
    }
    world.state.builds[build._id] = build;
    world.changed = true;
    world.push.region(build.location.regionId, 'newBuild', { buildData: build });
    return build;
  }

  function fault(body) {
    const path = str(body, 'path');
    const kind = str(body, 'kind');
    check(KINDS.includes(kind), `kind must be one of ${KINDS.join(', ')}`);
    const ms = kind === 'delay' ? int(body, 'ms', { min: 0, max: 600000 }) : 0;
    const error = typeof body.error === 'string' ? body.error : 'Injected failure';
    app.faults.add({ path, kind, ms, error });
  }

  function push(body) {
    const channel = str(body, 'channel');
    check(body.payload !== undefined, 'payload is missing');
    world.push.emit(channel, body.payload);
  }

  // Sets a region's day values and pushes the region record on its channel.
  function day(body) {
    const region = world.region(str(body, 'regionId'));
    check(region, 'Unknown region ' + body.regionId);
    const duration = body.duration === undefined ? region.day.duration : int(body, 'duration', { min: 1, max: 86400 * 365 });
    const time = body.time === undefined ? region.day.time : int(body, 'time', { min: 0, max: duration - 1 });
    Object.assign(region.day, { duration, time });
    if (body.day !== undefined) region.day.day = int(body, 'day', { min: 0 });
    world.changed = true;
    world.push.regionDay(region);
    return region.day;
  }

  // Recalculates a region's rating board now, as the end of its game day does.
  // Changes numeric rules of the running server (a test's timing); a reset brings back the seed's.
  function rules(body) {
    check(body && typeof body === 'object' && Object.keys(body).length > 0, 'rules must name at least one rule');
    for (const [key, value] of Object.entries(body)) {
      check(typeof world.rules[key] === 'number', 'Unknown numeric rule ' + key);
      check(typeof value === 'number' && Number.isFinite(value) && value >= 0, 'Rule ' + key + ' must be a number of at least 0');
    }
    for (const key of Object.keys(body)) if (!(key in changedRules)) changedRules[key] = world.rules[key];
    Object.assign(world.rules, body);
    return { rules: Object.keys(body) };
  }

  // Marks the accounts of these logins as developers until the next reset.
  function developers(body) {
    check(body && Array.isArray(body.logins) && body.logins.every((l) => typeof l === 'string'), 'logins must be a list of logins');
    if (!('developers' in changedRules)) changedRules.developers = world.rules.developers;
    world.rules.developers = [...body.logins];
    return { developers: world.rules.developers };
  }

  function recalculateBoard(body) {
    const region = world.region(str(body, 'regionId'));
    check(region, 'Unknown region ' + body.regionId);
    board.recalculate(world, region);
    return world.state.boards[region._id];
  }

  return {
    '/_control/reset': reset,
    '/_control/day': day,
    '/_control/rules': rules,
    '/_control/developers': developers,
    '/_control/board': recalculateBoard,
    '/_control/players': players,
    '/_control/players/grant': grant,
    '/_control/builds': createBuild,
    '/_control/faults': fault,
    '/_control/faults/clear': () => app.faults.clear(),
    '/_control/push': push,
    '/_control/requests': () => ({ requests: app.requests.entries }),
    '/_control/requests/clear': () => app.requests.clear(),
  };
}

module.exports = { controlRoutes };
