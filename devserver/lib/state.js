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
    boards: {},
    racketLists: {},
    adViews: {},
    adCounts: {},
    transactions: {},
  };
}

const isMap = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// Why a loaded file is not a state of this server, or null: every part it holds has the part's kind (a list
// or a map of records), and the users, tokens and regions are there.
function shapeError(loaded, fresh) {
  if (!isMap(loaded)) return 'not a state object';
  for (const key of ['users', 'tokens', 'regions']) if (!(key in loaded)) return `no ${key}`;
  for (const [key, empty] of Object.entries(fresh)) {
    if (!(key in loaded)) continue;
    const part = loaded[key];
    if (Array.isArray(empty) ? !Array.isArray(part) : !isMap(part)) return `${key} is not a ${Array.isArray(empty) ? 'list' : 'map'}`;
    const records = Array.isArray(part) ? part : Object.values(part);
    if (['users', 'streets', 'builds', 'orders', 'regions'].includes(key) && !records.every((r) => isMap(r) && typeof r._id === 'string'))
      return `${key} holds a record without an id`;
  }
  return null;
}

function loadStateFile(file, seed, log) {
  if (!file || !fs.existsSync(file)) return freshState(seed);
  try {
    const loaded = JSON.parse(fs.readFileSync(file, 'utf8'));
    const fresh = freshState(seed);
    const wrong = shapeError(loaded, fresh);
    if (wrong) throw new Error(wrong);
    for (const key of Object.keys(fresh)) if (key in loaded) fresh[key] = loaded[key];
    return fresh;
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

// Durable saves of the world's state, batched: `save()` answers once every change made before the call is on
// disk. The calls of one turn of the event loop share one write, made when the turn's other work is done (on
// the loop itself: the worker threads stay free for password hashing). A failed write is logged and tried
// again after retryMs, and its callers wait for that.
function stateWriter(file, getWorld, log, retryMs) {
  let waiting = [];
  let scheduled = null;

  function write() {
    scheduled = null;
    const batch = waiting;
    waiting = [];
    const world = getWorld();
    world.changed = false;
    try {
      saveStateFile(file, world.state);
    } catch (err) {
      world.changed = true;
      log(`saving ${file} failed, retrying in ${retryMs} ms: ${err.message}`);
      waiting = batch.concat(waiting);
      scheduled = setTimeout(write, retryMs);
      return;
    }
    for (const done of batch) done();
  }

  return {
    save() {
      if (!file || (!getWorld().changed && !waiting.length)) return Promise.resolve();
      return new Promise((resolve) => {
        waiting.push(resolve);
        if (!scheduled) scheduled = setImmediate(write);
      });
    },
  };
}

module.exports = { freshState, loadStateFile, stateWriter };
