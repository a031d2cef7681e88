'use strict';
const fs = require('fs');
const path = require('path');

// The world that changes while the server runs; seed catalogues stay in the seed, the admin account's
// records of them are in `catalog`, its settings changes in `settings` and its store products in `iaps`.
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
    adRewards: {},
    transactions: {},
    catalog: { perks: [], buildTypes: [] },
    settings: {},
    iaps: [],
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

function tempPath(file) {
  return path.join(path.dirname(file), `.${path.basename(file)}.${process.pid}.tmp`);
}

const call = (fn, ...args) => new Promise((resolve, reject) => fn(...args, (err, value) => (err ? reject(err) : resolve(value))));

// Writes data through a temporary file, synced, renamed over the file, and the folder synced for the rename:
// a crash never leaves half a file, and once the promise resolves the data is on disk. The work runs on the
// worker threads; fs is looked up at each call so that tests can hold or fail one step.
async function writeDurably(file, data) {
  const tmp = tempPath(file);
  const fd = await call(fs.open, tmp, 'w', 0o600);
  try {
    await call(fs.writeFile, fd, data);
    await call(fs.fsync, fd);
  } finally {
    await call(fs.close, fd);
  }
  await call(fs.rename, tmp, file);
  const dir = await call(fs.open, path.dirname(file), 'r');
  try {
    await call(fs.fsync, dir);
  } finally {
    await call(fs.close, dir);
  }
}

// Durable saves of the world's state, batched: `save()` answers once every change made before the call is on
// disk. One write runs at a time, off the event loop, which serves further calls meanwhile: the callers that
// come during a write share the next one, taken when the write ends (the state is serialised on the loop, at
// the start of its write). A caller that finds nothing changed waits for the write under way, as the state it
// saw may be in it. A failed write is logged and tried again after retryMs, and its callers wait for that.
function stateWriter(file, getWorld, log, retryMs) {
  let waiting = [];
  let writing = null;
  let scheduled = null;

  async function write(batch) {
    const world = getWorld();
    world.changed = false;
    try {
      await writeDurably(file, Buffer.from(JSON.stringify(world.state)));
    } catch (err) {
      world.changed = true;
      log(`saving ${file} failed, retrying in ${retryMs} ms: ${err.message}`);
      return batch;
    }
    for (const done of batch) done();
    return [];
  }

  function next() {
    scheduled = null;
    if (writing || !waiting.length) return;
    writing = waiting;
    waiting = [];
    write(writing).then((failed) => {
      writing = null;
      waiting = failed.concat(waiting);
      if (waiting.length) scheduled = failed.length ? setTimeout(next, retryMs) : setImmediate(next);
    });
  }

  return {
    save() {
      if (!file) return Promise.resolve();
      const changed = getWorld().changed || waiting.length;
      if (!changed && !writing) return Promise.resolve();
      return new Promise((resolve) => {
        if (!changed) writing.push(resolve);
        else {
          waiting.push(resolve);
          if (!writing && !scheduled) scheduled = setImmediate(next);
        }
      });
    },
  };
}

module.exports = { freshState, loadStateFile, stateWriter };
