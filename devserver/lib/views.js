'use strict';
// Reply and push shapes, keys in the order the client declares them.

function profile(user, token) {
  const view = {
    dwellers: user.dwellers,
    balance: user.balance,
    level: user.level,
    experience: user.experience,
    rating: user.rating,
    logo: user.logo,
    assets: user.assets,
    _id: user._id,
    login: user.login,
    name: user.name,
    regionId: user.regionId,
    cityId: user.cityId,
  };
  if (token !== undefined) view.token = token;
  Object.assign(view, {
    guide: user.guide,
    isBankrupt: user.isBankrupt,
    socials: user.socials,
    signins: user.signins,
    rewards: user.rewards,
    builds: user.builds,
    deposits: user.deposits,
    billboards: user.billboards,
  });
  return view;
}

// The profile on the user channel, which every connected socket receives: no login, no linked social ids
// (each is that account's password for a social sign-in).
function profilePush(user) {
  const { login, socials, ...view } = profile(user);
  return view;
}

function registration(user, token) {
  return {
    dwellers: user.dwellers,
    balance: user.balance,
    level: user.level,
    experience: user.experience,
    rating: user.rating,
    _id: user._id,
    login: user.login,
    name: user.name,
    regionId: user.regionId,
    cityId: user.cityId,
    token,
  };
}

function userInfo(user) {
  return { name: user.name, level: user.level, logo: user.logo, rating: user.rating, billboards: user.billboards };
}

// The push form of a region record: the channel message names the user block "users".
function regionMessage(region) {
  return {
    users: region.user,
    matrix: region.matrix,
    _id: region._id,
    cityId: region.cityId,
    name: region.name,
    description: region.description,
    position: region.position,
    createdAt: region.createdAt,
    day: region.day,
  };
}

function running(timer) {
  return timer && timer.progress < 100 ? timer.finish : -1;
}

function buildMiniInfo(build) {
  return {
    pos: { angle: build.position.angle, x: build.position.x, y: build.position.y },
    dwellers: { limit: build.dwellers.limit, max: build.dwellers.limit, total: build.dwellers.totalActive, rent: build.dwellers.rent },
    owner: build.owner,
    typeId: build.typeId,
    level: build.level,
    feesLand: build.fees.land,
    buildDone: running(build.building),
    buildDestroy: running(build.destroying),
    perks: {
      pos: build.perksProduce.positive.map((p) => ({
        count: p.count, _id: p._id, perkId: p.perkId, prodDone: p.stop || !p.finish ? -1 : p.finish, price: p.price, prodCount: p.producedCount,
      })),
      neg: build.perksProduce.negative.map((n) => ({
        oppPerkCount: n.opponentPerkCount, _id: n._id, perkId: n.perkId, prodDone: n.finish ? n.finish : -1, oppPerkCountBought: n.opponentPerkCountBought,
      })),
    },
  };
}

module.exports = { profile, profilePush, registration, userInfo, regionMessage, buildMiniInfo };
