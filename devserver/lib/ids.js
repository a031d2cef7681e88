'use strict';
const crypto = require('crypto');

// Object ids: 24 hex digits, random.
function newId() {
  return crypto.randomBytes(12).toString('hex');
}

// An id a client may name: not empty, no path part, no control character, and never a name that an
// object's prototype answers to.
function isSafeId(id) {
  return typeof id === 'string' && id !== '' && id !== '.' && id !== '..' && id.length <= 200 &&
    !/[\/\\\u0000-\u001f\u007f]/.test(id) && !(id in Object.prototype);
}

// The own entry of a map kept in a plain object, or undefined.
function own(map, id) {
  return typeof id === 'string' && Object.hasOwn(map, id) ? map[id] : undefined;
}

module.exports = { newId, isSafeId, own };
