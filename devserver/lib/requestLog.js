'use strict';
const MAX_ENTRIES = 2000;
const SECRET_KEYS = new Set(['token', 'password', 'socialToken']);

// Secrets never reach the log: their values are replaced, null stays null. A social id is an account's
// password: the login of a social record, and of a sign-in that carries a social token, is hidden too.
function redact(value, loginIsSecret = false) {
  if (Array.isArray(value)) return value.map((v) => redact(v));
  if (value && typeof value === 'object') {
    const hidesLogin = loginIsSecret || typeof value.socialToken === 'string';
    const out = {};
    for (const [k, v] of Object.entries(value)) {
      const secret = SECRET_KEYS.has(k) || (k === 'login' && hidesLogin);
      out[k] = secret && v !== null && v !== undefined ? '[redacted]' : redact(v, k === 'social');
    }
    return out;
  }
  return value;
}

class RequestLog {
  constructor() {
    this.entries = [];
  }

  add(method, path, body) {
    this.entries.push({ time: Date.now(), method, path, body: redact(body) });
    if (this.entries.length > MAX_ENTRIES) this.entries.shift();
  }

  clear() {
    this.entries = [];
  }
}

module.exports = { RequestLog, redact };
