'use strict';
const fs = require('fs');
const path = require('path');

// The world that changes while the server runs; seed catalogues stay in the seed.
function freshState(seed) {
  return {
    users: {},
    tokens: {},
    streets: {},
    builds: {},
    orders: {},
    regions: JSON.parse(JSON.stringify(seed.regions)),
    logs: {},
    summaries: {},
    buildStats: {},
    racketLists: {},
    adViews: {},
    transactions: {},
  };
}

function loadStateFile(file, seed, log) {
  if (!file || !fs.existsSync(file)) return freshState(seed);
  try {
    const loaded = JSON.parse(fs.readFileSync(file, 'utf8'));
    if (!loaded || typeof loaded !== 'object' || !loaded.users || !loaded.regions) throw new Error('not a state object');
    return Object.assign(freshState(seed), loaded);
  } catch (err) {
    const aside = `${file}.corrupt-${Date.now()}`;
    fs.renameSync(file, aside);
    log(`state file ${file} is unreadable (${err.message}); moved to ${aside}, starting from the seed`);
    return freshState(seed);
  }
}

// Writes through a temporary file and a rename, so a crash never leaves half a file.
function saveStateFile(file, state) {
  const tmp = path.join(path.dirname(file), `.${path.basename(file)}.${process.pid}.tmp`);
  const fd = fs.openSync(tmp, 'w', 0o600);
  try {
    fs.writeSync(fd, JSON.stringify(state));
    fs.fsyncSync(fd);
  } finally {
    fs.closeSync(fd);
  }
  fs.renameSync(tmp, file);
}

module.exports = { freshState, loadStateFile, saveStateFile };
