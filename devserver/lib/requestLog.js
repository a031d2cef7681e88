'use strict';
const MAX_ENTRIES = 2000;
const SECRET_KEYS = new Set(['token', 'password']);

// Secrets never reach the log: their values are replaced, null stays null.
function redact(value) {
  if (Array.isArray(value)) return value.map(redact);
  if (value && typeof value === 'object') {
    const out = {};
    for (const [k, v] of Object.entries(value)) out[k] = SECRET_KEYS.has(k) && v !== null && v !== undefined ? '[redacted]' : redact(v);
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
