'use strict';
// Checks of the perk and building-type records the admin account sends: every field's type and bounds.
const { text, int, bool } = require('./validate');
const { check } = require('./errors');
const { isSafeId } = require('./ids');

const MAX_NAME = 60;
const MAX_DESCRIPTION = 500;
const MAX_CATEGORY = 40;
const MAX_MONEY = 1e12;
const MAX_SECONDS = 365 * 24 * 3600;
const MAX_COUNT = 1e6;
const MAX_LIST = 50;
const MAX_LEVEL = 1000;
const PERK_TYPES = ['positive', 'negative'];

function perkIds(world, body, key) {
  const v = body[key];
  check(Array.isArray(v) && v.length <= MAX_LIST, `${key} must be a list of at most ${MAX_LIST} perk ids`);
  for (const id of v) check(isSafeId(id) && world.perk(id), `${key} names an unknown perk ${String(id)}`);
  return [...v];
}

// A new perk: {cost (produced only), name, duration, perkType, antipods (needed only)}.
function newPerk(world, body) {
  const perkType = text(body, 'perkType');
  check(PERK_TYPES.includes(perkType), 'perkType must be "positive" or "negative"');
  const positive = perkType === 'positive';
  return {
    cost: positive ? int(body, 'cost', { min: 0, max: MAX_MONEY }) : 0,
    antipods: positive ? [] : perkIds(world, body, 'antipods'),
    name: text(body, 'name', { max: MAX_NAME }),
    perkType,
    duration: int(body, 'duration', { min: 1, max: MAX_SECONDS }),
  };
}

// The changed fields of a perk: a produced perk's cost, a needed perk's antipods; name, duration, disabled.
function perkChange(world, perk, body) {
  const change = {
    name: text(body, 'name', { max: MAX_NAME }),
    duration: int(body, 'duration', { min: 1, max: MAX_SECONDS }),
    disabled: bool(body, 'disabled'),
  };
  if ('cost' in body) change.cost = int(body, 'cost', { min: 0, max: MAX_MONEY });
  if ('antipods' in body) {
    change.antipods = perkIds(world, body, 'antipods');
    check(!change.antipods.includes(perk._id), 'A perk cannot be its own antipod');
  }
  return change;
}

function amount(entry, key, { whole }) {
  const v = entry[key];
  check(typeof v === 'number' && Number.isFinite(v) && v > 0 && v <= MAX_COUNT && (!whole || Number.isInteger(v)),
    `perks: ${key} must be a ${whole ? 'whole ' : ''}number above 0 and at most ${MAX_COUNT}`);
  return v;
}

// The perk list of a building type: {perkId, count} produced, {perkId, opponentPerkCount} needed; one
// entry of each kind per perk.
function typePerks(world, list, newId) {
  check(Array.isArray(list) && list.length <= MAX_LIST, `perks must be a list of at most ${MAX_LIST} entries`);
  const positive = [];
  const negative = [];
  for (const entry of list) {
    check(entry && typeof entry === 'object' && !Array.isArray(entry), 'perks must hold objects');
    check(isSafeId(entry.perkId) && world.perk(entry.perkId), `perks names an unknown perk ${String(entry.perkId)}`);
    const produced = 'count' in entry;
    check(produced !== ('opponentPerkCount' in entry), 'a perks entry has either count or opponentPerkCount');
    const kind = produced ? positive : negative;
    check(!kind.some((p) => p.perkId === entry.perkId), `perks names ${entry.perkId} twice as ${produced ? 'produced' : 'needed'}`);
    if (produced) positive.push({ _id: newId(), perkId: entry.perkId, count: amount(entry, 'count', { whole: true }) });
    // Needed counts are text, as the game reads them.
    else negative.push({ _id: newId(), perkId: entry.perkId, opponentPerkCount: String(amount(entry, 'opponentPerkCount', { whole: false })) });
  }
  return { positive, negative };
}

function properties(body) {
  const v = body.properties;
  if (v === undefined || v === null) return null;
  check(typeof v === 'object' && !Array.isArray(v), 'properties must be an object or null');
  const entries = Object.entries(v);
  check(entries.length <= MAX_LIST, `properties must hold at most ${MAX_LIST} entries`);
  const out = {};
  for (const [name, value] of entries) {
    check(name !== '' && name.length <= MAX_CATEGORY && isSafeId(name), `properties: bad name ${JSON.stringify(name)}`);
    check(typeof value === 'number' && Number.isFinite(value), `properties: ${name} must be a number`);
    out[name] = value;
  }
  return out;
}

// The fields of a building type as create and edit send them.
function buildTypeFields(world, body, newId) {
  const dwellers = body.dwellers;
  check(dwellers && typeof dwellers === 'object' && !Array.isArray(dwellers), 'dwellers must be an object');
  const limits = dwellers.limits;
  check(Array.isArray(limits) && limits.length >= 1 && limits.length <= MAX_LIST &&
    limits.every((n) => Number.isInteger(n) && n >= 0 && n <= MAX_COUNT), `dwellers.limits must be 1 to ${MAX_LIST} whole numbers from 0 to ${MAX_COUNT}`);
  return {
    dwellers: { category: text(dwellers, 'category', { max: MAX_CATEGORY }), limits: [...limits] },
    perks: typePerks(world, body.perks, newId),
    buildingTime: int(body, 'buildingTime', { min: 0, max: MAX_SECONDS }),
    name: text(body, 'name', { max: MAX_NAME }),
    description: text(body, 'description', { max: MAX_DESCRIPTION, allowEmpty: true }),
    price: int(body, 'price', { min: 0, max: MAX_MONEY }),
    dwellersRent: int(body, 'dwellersRent', { min: 0, max: MAX_MONEY }),
    landRent: int(body, 'landRent', { min: 0, max: MAX_MONEY }),
    buildCategory: text(body, 'buildCategory', { max: MAX_CATEGORY }),
    minUserLevel: int(body, 'minUserLevel', { min: 0, max: MAX_LEVEL, optional: true }) || 0,
    properties: properties(body),
    disabled: bool(body, 'disabled'),
  };
}

module.exports = { newPerk, perkChange, buildTypeFields };
