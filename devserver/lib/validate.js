'use strict';
const { check } = require('./errors');

function str(body, key, { optional = false } = {}) {
  const v = body[key];
  if (optional && (v === undefined || v === null)) return null;
  check(typeof v === 'string' && v !== '', `${key} must be a non-empty string`);
  return v;
}

// Text a client stores for others to read: a string of well-formed Unicode (no lone UTF-16 surrogate), at most
// `max` characters.
function text(body, key, { max, optional = false, allowEmpty = false } = {}) {
  const v = body[key];
  if (optional && (v === undefined || v === null)) return null;
  check(typeof v === 'string' && (allowEmpty || v !== ''), `${key} must be a ${allowEmpty ? '' : 'non-empty '}string`);
  check(v.isWellFormed(), `${key} is not well-formed Unicode text`);
  if (max !== undefined) check(v.length <= max, `${key} must be at most ${max} characters`);
  return v;
}

// The first `max` UTF-16 units of well-formed text, without splitting a surrogate pair.
function clip(v, max) {
  if (v.length <= max) return v;
  const cut = v.slice(0, max);
  return /[\ud800-\udbff]$/.test(cut) ? cut.slice(0, -1) : cut;
}

function int(body, key, { min = -Infinity, max = Infinity, optional = false } = {}) {
  const v = body[key];
  if (optional && (v === undefined || v === null)) return null;
  check(Number.isInteger(v), `${key} must be a whole number`);
  check(v >= min, `${key} must be at least ${min}`);
  check(v <= max, `${key} must be at most ${max}`);
  return v;
}

function bool(body, key) {
  const v = body[key];
  check(v === undefined || v === null || typeof v === 'boolean', `${key} must be true or false`);
  return v === true;
}

function obj(body, key) {
  const v = body[key];
  check(v && typeof v === 'object' && !Array.isArray(v), `${key} must be an object`);
  return v;
}

// The "limit" of a list call: at most that many entries, 1000 when it is not given.
function listLimit(body) {
  return body.limit === undefined || body.limit === null ? 1000 : int(body, 'limit', { min: 0, max: 10000 });
}

module.exports = { str, text, clip, int, bool, obj, listLimit };
