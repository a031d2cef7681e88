'use strict';
const crypto = require('crypto');
const { refuse } = require('./errors');

const KEY_LENGTH = 32;
// Hashing runs on the worker threads, which the state file's writes use too: one thread is left to them, so that
// a burst of sign-ins does not hold every reply behind its hashes.
const HASHERS = Math.max(1, (Number(process.env.UV_THREADPOOL_SIZE) || 4) - 1);
let hashing = 0;
const queued = [];

function scrypt(password, salt) {
  return new Promise((resolve, reject) => {
    const done = (err, key) => {
      hashing -= 1;
      if (queued.length) queued.shift()();
      if (err) reject(err);
      else resolve(key);
    };
    const run = () => {
      hashing += 1;
      try {
        crypto.scrypt(password, salt, KEY_LENGTH, done);
      } catch (err) {
        done(err);
      }
    };
    if (hashing < HASHERS) run();
    else queued.push(run);
  });
}

async function hashPassword(password) {
  const salt = crypto.randomBytes(16).toString('hex');
  return { salt, hash: (await scrypt(password, salt)).toString('hex') };
}

async function verifyPassword(password, salt, hash) {
  const key = await scrypt(password, salt);
  const expected = Buffer.from(hash, 'hex');
  return expected.length === key.length && crypto.timingSafeEqual(expected, key);
}

// Tokens are kept only as their SHA-256, so the state file holds no usable secret.
function tokenKey(token) {
  return crypto.createHash('sha256').update(token).digest('hex');
}

function issueToken(state, user, maxPerUser) {
  const token = crypto.randomBytes(24).toString('hex');
  const key = tokenKey(token);
  state.tokens[key] = { userId: user._id, issued: Date.now() };
  const mine = Object.entries(state.tokens).filter(([, t]) => t.userId === user._id).sort((a, b) => a[1].issued - b[1].issued);
  for (const [k] of mine.slice(0, Math.max(0, mine.length - maxPerUser))) delete state.tokens[k];
  return token;
}

function userByToken(state, token) {
  if (typeof token !== 'string' || token === '') refuse('Token is missing');
  const entry = state.tokens[tokenKey(token)];
  const user = entry && state.users[entry.userId];
  if (!user) refuse('Unknown token: sign in again');
  return user;
}

module.exports = { hashPassword, verifyPassword, issueToken, userByToken };
