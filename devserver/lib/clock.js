'use strict';
// Server time in whole seconds since 1970.
function now() {
  return Math.floor(Date.now() / 1000);
}

module.exports = { now };
