'use strict';
const fs = require('fs');
const path = require('path');

// Keeps a state file to one server at a time. FILE.lock names the server using FILE ({pid, address});
// it is made with its content in one step (a hard link of a finished temporary file), so a second server
// never sees a half-written lock. A lock whose process is gone is stale and taken over.

class StateInUseError extends Error {
  constructor(stateFile, lockPath, holder) {
    const where = holder.address ? `the server at ${holder.address}` : 'a server that is starting';
    super(`state file ${stateFile} is in use by ${where} (pid ${holder.pid}); stop that server first, ` +
      `or remove ${lockPath} if no such server runs`);
    this.code = 'STATE_IN_USE';
    this.holder = holder;
  }
}

function alive(pid) {
  if (!Number.isInteger(pid) || pid <= 0) return false;
  try {
    process.kill(pid, 0);
    return true;
  } catch (err) {
    return err.code === 'EPERM';
  }
}

function readText(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch (err) {
    if (err.code === 'ENOENT') return null;
    throw err;
  }
}

function parseHolder(text) {
  try {
    const holder = JSON.parse(text);
    if (holder && typeof holder === 'object') return holder;
  } catch {
    // an unreadable lock names no live process
  }
  return {};
}

function temporaryWith(lockPath, content) {
  const tmp = path.join(path.dirname(lockPath), `.${path.basename(lockPath)}.${process.pid}.tmp`);
  fs.writeFileSync(tmp, content, { mode: 0o600 });
  return tmp;
}

// True when lockPath was made with the content; false when another lock is there.
function tryCreate(lockPath, content) {
  const tmp = temporaryWith(lockPath, content);
  try {
    fs.linkSync(tmp, lockPath);
    return true;
  } catch (err) {
    if (err.code === 'EEXIST') return false;
    throw err;
  } finally {
    fs.rmSync(tmp, { force: true });
  }
}

class StateLock {
  constructor(lockPath) {
    this.path = lockPath;
    this.holder = { pid: process.pid, address: null };
  }

  // Names the address the server listens on, for whoever finds the state file in use.
  setAddress(address) {
    this.holder.address = address;
    fs.renameSync(temporaryWith(this.path, JSON.stringify(this.holder)), this.path);
  }

  // Removes the lock while it is still this process's.
  release() {
    const text = readText(this.path);
    if (text !== null && parseHolder(text).pid === process.pid) fs.rmSync(this.path, { force: true });
  }
}

// Takes FILE.lock for this process, or throws StateInUseError naming the server that holds it.
function acquireStateLock(stateFile) {
  const lockPath = `${stateFile}.lock`;
  const lock = new StateLock(lockPath);
  const content = JSON.stringify(lock.holder);
  for (let attempt = 0; attempt < 3; attempt++) {
    if (tryCreate(lockPath, content)) return lock;
    const text = readText(lockPath);
    if (text === null) continue;
    const holder = parseHolder(text);
    if (alive(holder.pid)) throw new StateInUseError(stateFile, lockPath, holder);
    // Stale: remove it unless another server has just replaced it.
    if (readText(lockPath) === text) fs.rmSync(lockPath, { force: true });
  }
  throw new StateInUseError(stateFile, lockPath, parseHolder(readText(lockPath) || '{}'));
}

module.exports = { acquireStateLock, StateInUseError };
