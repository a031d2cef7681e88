'use strict';
const { check } = require('./errors');

function str(body, key, { optional = false } = {}) {
  const v = body[key];
  if (optional && (v === undefined || v === null)) return null;
  check(typeof v === 'string' && v !== '', `${key} must be a non-empty string`);
  return v;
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

module.exports = { str, int, bool, obj };
