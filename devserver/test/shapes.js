'use strict';
// Expected keys of the reply records, in declaration order; optional keys are allowed but not required.
const PROFILE = ['dwellers', 'balance', 'level', 'experience', 'rating', 'logo', 'assets', '_id', 'login', 'name', 'regionId',
  'cityId', 'token', 'guide', 'isBankrupt', 'socials', 'signins', 'rewards', 'builds', 'deposits', 'billboards'];
const REGISTRATION = ['dwellers', 'balance', 'level', 'experience', 'rating', '_id', 'login', 'name', 'regionId', 'cityId', 'token'];
const BUILD = ['prices', 'location', 'building', 'destroying?', 'perksProduce', 'dwellers', 'fees', 'raids', 'properties', 'level',
  'disabled', 'started', '_id', 'owner', 'typeId', 'position', 'createdAt', 'reward?'];
const POSITIVE = ['_id', 'perkId', 'start', 'finish', 'stop', 'opponentPerkId?', 'opponentBuildId?', 'connected', 'progress', 'price', 'count', 'producedCount'];
const NEGATIVE = ['_id', 'perkId', 'start', 'finish', 'stop', 'opponentPerkId?', 'opponentBuildId?', 'connected', 'progress', 'opponentPerkCount', 'opponentPerkCountBought'];
const BUILD_DWELLERS = ['list', 'total', 'category', 'limit', 'rent', 'totalActive', 'progress'];
const RAIDS = ['lastCancel', 'canCancel', 'canCancelTimestamp', 'list', 'stat'];
const TIMER = ['time', 'start', 'finish', 'progress'];
const PERK = ['cost', 'antipods', '_id', 'name', 'perkType', 'duration'];
const BUILD_TYPE = ['dwellers', 'perks', 'buildingTime', '_id', 'name', 'description', 'price', 'dwellersRent', 'landRent', 'buildCategory', 'minUserLevel'];
const CITY = ['matrix', '_id', 'name', 'description'];
const REGION = ['user', 'matrix', '_id', 'cityId', 'name', 'description', 'position', 'createdAt', 'day'];
const REGION_MESSAGE = ['users', 'matrix', '_id', 'cityId', 'name', 'description', 'position', 'createdAt', 'day'];
const STREET = ['matrix', '_id', 'cityId', 'regionId', 'name', 'description', 'position', 'owner', 'points'];
const STREET_CREATED = ['matrix', '_id', 'cityId', 'regionId', 'name', 'description', 'position', 'owner'];
const POINT = ['rent', '_id', 'x', 'y'];
const ORDER = ['location', 'position', '_id', 'owner', 'name', 'typeId', 'createdAt'];
const ORDER_POSITION = ['angle', 'rental', 'x', 'y'];
const SETTINGS = ['LevelSettings', 'version', 'onlySelfDwellers', 'pushMinIntervall', 'userInitialBalance', 'userBankruptBalance',
  'buildDestroyMultiplexor', 'newUserDwellerCount', 'dwellerInitialBalance', 'dwellerInfiniteBalance', 'buildCategories',
  'dwellerCategories', 'perkTypes', 'perkSellFeePercent', 'dwellersIncreaseRate', 'dwellersDecreaseRate', 'ratingCalcPeriod',
  'BusinessGoodRatingCoeff', 'BusinessNormalRatingCoeff', 'BusinessBadRatingCoeff', 'BusinessGoodRatingPerkPriceChangePercent',
  'BusinessNormalRatingPerkPriceChangePercent', 'BusinessBadRatingPerkPriceChangePercent', 'adsViewRewards', 'defaultRegionParams',
  'racket'];
const LEVEL = ['newDwellersCount', 'experienceThreshold', 'businessRatingReq', 'adsRewards', 'loginRewards'];
const RACKET_SETTINGS = ['victimMinLevel', 'victimMinBalance', 'victimListPrice', 'price', 'stolePercent', 'mafiaStolePercent'];
const USER_INFO = ['name', 'level', 'logo', 'rating', 'billboards'];
const MINI_BUILD = ['pos', 'dwellers', 'owner', 'typeId', 'level', 'feesLand', 'buildDone', 'buildDestroy', 'perks'];
const MINI_POSITIVE = ['count', '_id', 'perkId', 'prodDone', 'price', 'prodCount'];
const MINI_NEGATIVE = ['oppPerkCount', '_id', 'perkId', 'prodDone', 'oppPerkCountBought'];
const CONNECTION = ['buildId', 'owner', 'location', '_id', 'speed'];
const DEPOSIT_TYPE = ['_id', 'term', 'minAmount', 'maxAmount', 'interest'];
const DEPOSIT = ['_id', 'term', 'interest', 'amount', 'timestamp', 'finish', 'finished'];
const LOG = ['eventName', 'createdAt', 'data'];
const SUMMARY = ['from', 'to', 'building', 'landrent', 'streetrent', 'streetrentIncome', 'perkbuy', 'perksell', 'dwellersrent',
  'dwellersrentIncome', 'dwellersRoles', 'dwellersRolesChanges', 'ads', 'rewards', 'purchases', 'deposits', 'racket', 'stolen', 'total'];
const ROLES = ['newbies', 'trainees', 'employee', 'staff'];
const LEADER = ['userId', 'user', 'name', 'scores', 'level', 'rating', 'createdAt'];
const VICTIM = ['_id', 'name', 'balance', 'theftAmount', 'chance'];
const AD_VIEW = ['activated', '_id', 'name', 'amount', 'createdAt'];

// Checks that an object has exactly the listed keys (optional ones marked "?") in that order.
function keysOf(value, expected) {
  const required = expected.filter((k) => !k.endsWith('?'));
  const allowed = expected.map((k) => k.replace(/\?$/, ''));
  const actual = Object.keys(value);
  const missing = required.filter((k) => !actual.includes(k));
  const extra = actual.filter((k) => !allowed.includes(k));
  const order = actual.filter((k) => allowed.includes(k));
  const expectedOrder = allowed.filter((k) => actual.includes(k));
  return { missing, extra, ordered: JSON.stringify(order) === JSON.stringify(expectedOrder) };
}

module.exports = {
  PROFILE, REGISTRATION, BUILD, POSITIVE, NEGATIVE, BUILD_DWELLERS, RAIDS, TIMER, PERK, BUILD_TYPE, CITY, REGION, REGION_MESSAGE,
  STREET, STREET_CREATED, POINT, ORDER, ORDER_POSITION, SETTINGS, LEVEL, RACKET_SETTINGS, USER_INFO, MINI_BUILD, MINI_POSITIVE,
  MINI_NEGATIVE, CONNECTION, DEPOSIT_TYPE, DEPOSIT, LOG, SUMMARY, ROLES, LEADER, VICTIM, AD_VIEW, keysOf,
};
