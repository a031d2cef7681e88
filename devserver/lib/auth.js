'use strict';
const crypto = require('crypto');
const { refuse } = require('./errors');

const KEY_LENGTH = 32;

function hashPassword(password) {
  const salt = crypto.randomBytes(16).toString('hex');
  return new Promise((resolve, reject) => {
    crypto.scrypt(password, salt, KEY_LENGTH, (err, key) => (err ? reject(err) : resolve({ salt, hash: key.toString('hex') })));
  });
}

function verifyPassword(password, salt, hash) {
  return new Promise((resolve, reject) => {
    crypto.scrypt(password, salt, KEY_LENGTH, (err, key) => {
      if (err) return reject(err);
      const expected = Buffer.from(hash, 'hex');
      resolve(expected.length === key.length && crypto.timingSafeEqual(expected, key));
    });
  });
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
