'use strict';
// The admin account's changes to the game settings: one value at a time, each checked against its kind and
// bounds. The changes are kept in the state's `settings` over the seed's; "levelSettings" merges field by
// field into the level table, so levels and fields it does not name stay.
const { check } = require('./errors');
const { isSafeId } = require('./ids');

const MAX_MONEY = 1e12;
const MAX_COUNT = 1e6;
const MAX_SECONDS = 365 * 24 * 3600;

const whole = (min, max) => ({ kind: 'whole', min, max });
const decimal = (min, max) => ({ kind: 'decimal', min, max });
const flag = { kind: 'boolean' };

const SETTINGS = {
  version: whole(1, 1000),
  onlySelfDwellers: whole(0, 1),
  pushMinIntervall: whole(0, MAX_SECONDS),
  userInitialBalance: whole(0, MAX_MONEY),
  userBankruptBalance: whole(0, MAX_MONEY),
  buildDestroyMultiplexor: decimal(0, 10),
  newUserDwellerCount: whole(0, MAX_COUNT),
  dwellerInitialBalance: whole(0, MAX_MONEY),
  dwellerInfiniteBalance: flag,
  perkSellFeePercent: whole(0, 100),
  dwellersIncreaseRate: decimal(0, 100),
  dwellersDecreaseRate: decimal(0, 100),
  ratingCalcPeriod: whole(1, MAX_SECONDS),
  BusinessGoodRatingCoeff: decimal(0, 100),
  BusinessNormalRatingCoeff: decimal(0, 100),
  BusinessBadRatingCoeff: decimal(0, 100),
  BusinessGoodRatingPerkPriceChangePercent: whole(-100, 1000),
  BusinessNormalRatingPerkPriceChangePercent: whole(-100, 1000),
  BusinessBadRatingPerkPriceChangePercent: whole(-100, 1000),
};

const LEVEL_FIELDS = {
  newDwellersCount: whole(0, MAX_COUNT),
  experienceThreshold: whole(0, MAX_MONEY),
  businessRatingReq: whole(0, MAX_MONEY),
};

const isMap = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

function checked(name, value, rule) {
  if (rule.kind === 'boolean') {
    check(typeof value === 'boolean', `${name} must be true or false`);
    return value;
  }
  const wholeOnly = rule.kind === 'whole';
  check(typeof value === 'number' && Number.isFinite(value) && (!wholeOnly || Number.isInteger(value)),
    `${name} must be a ${wholeOnly ? 'whole number' : 'number'}`);
  check(value >= rule.min && value <= rule.max, `${name} must be from ${rule.min} to ${rule.max}`);
  return value;
}

// The level table's change: {levelKey: {field: whole number}} for levels the table has.
function levelChange(table, value) {
  check(isMap(value), 'levelSettings must be an object of levels');
  const change = {};
  for (const [key, fields] of Object.entries(value)) {
    check(isSafeId(key) && Object.hasOwn(table, key), `levelSettings names an unknown level ${key}`);
    check(isMap(fields), `levelSettings.${key} must be an object`);
    change[key] = {};
    for (const [field, v] of Object.entries(fields)) {
      check(Object.hasOwn(LEVEL_FIELDS, field), `levelSettings.${key}.${field} cannot be set`);
      change[key][field] = checked(`levelSettings.${key}.${field}`, v, LEVEL_FIELDS[field]);
    }
  }
  return change;
}

// Checks {name, value} against the settings as they are and stores it in changes (the state's settings).
function applyEdit(current, changes, name, value) {
  check(typeof name === 'string' && name !== '', 'name must be a non-empty string');
  if (name === 'levelSettings') {
    const change = levelChange(current.LevelSettings, value);
    const levels = (changes.LevelSettings ||= {});
    for (const [key, fields] of Object.entries(change)) levels[key] = { ...levels[key], ...fields };
    return;
  }
  check(Object.hasOwn(SETTINGS, name), `Unknown setting ${name}`);
  changes[name] = checked(name, value, SETTINGS[name]);
}

// The seed's settings with the changes over them.
function merged(seedSettings, changes) {
  const { LevelSettings: levelChanges = {}, ...rest } = changes || {};
  const levels = {};
  for (const [key, entry] of Object.entries(seedSettings.LevelSettings)) levels[key] = { ...entry, ...levelChanges[key] };
  return { ...seedSettings, ...rest, LevelSettings: levels };
}

module.exports = { applyEdit, merged, SETTINGS };
