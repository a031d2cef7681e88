'use strict';
const crypto = require('crypto');

// Object ids: 24 hex digits, random.
function newId() {
  return crypto.randomBytes(12).toString('hex');
}

module.exports = { newId };
