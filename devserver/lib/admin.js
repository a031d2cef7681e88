'use strict';
const crypto = require('crypto');
const { refuse } = require('./errors');

// The back-office account: one login and password given to the server (never from its data set). Its tokens
// live in memory only, kept as their SHA-256 like the players' tokens, and open only the admin paths.
class AdminAccount {
  constructor({ login = '', password = '' } = {}) {
    this.login = typeof login === 'string' ? login : '';
    this.secret = typeof password === 'string' && password !== '' ? digest(password) : null;
    this.tokens = new Set();
  }

  get enabled() { return this.login !== '' && this.secret !== null; }

  // True when login names this account (players cannot take that login).
  names(login) { return this.enabled && login === this.login; }

  // A new admin token for the right password, or null.
  signin(login, password) {
    if (!this.names(login) || typeof password !== 'string') return null;
    if (!crypto.timingSafeEqual(digest(password), this.secret)) return null;
    const token = crypto.randomBytes(24).toString('hex');
    this.tokens.add(digest(token).toString('hex'));
    return token;
  }

  isToken(token) {
    return typeof token === 'string' && token !== '' && this.tokens.has(digest(token).toString('hex'));
  }

  // Refuses every caller but the admin: a player's token, an unknown one and none alike.
  require(token) {
    if (!this.isToken(token)) refuse('Admin only: sign in with the admin account');
  }
}

function digest(text) {
  return crypto.createHash('sha256').update(text).digest();
}

// The account from the environment: DEVSERVER_ADMIN_LOGIN and DEVSERVER_ADMIN_PASSWORD; without both there
// is no admin account and every admin path refuses.
function adminFromEnvironment(env = process.env) {
  return new AdminAccount({ login: env.DEVSERVER_ADMIN_LOGIN || '', password: env.DEVSERVER_ADMIN_PASSWORD || '' });
}

module.exports = { AdminAccount, adminFromEnvironment };
