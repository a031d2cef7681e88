#!/usr/bin/env node
'use strict';
// Local game server: prints its address on the first line of stdout, logs to stderr.
// Password hashing runs on the worker threads: one per core, so that many sign-ins at once do not queue on four,
// and one more that hashing leaves to the state file's writes.
if (!process.env.UV_THREADPOOL_SIZE) process.env.UV_THREADPOOL_SIZE = String(require('os').availableParallelism() + 1);
const fs = require('fs');
const { parseArgs } = require('./lib/args');
const { loadSeed, defaultSeedDir } = require('./lib/seed');
const { loadStateFile, stateWriter } = require('./lib/state');
const { acquireStateLock, StateInUseError } = require('./lib/stateLock');
const { createApp } = require('./lib/app');
const { adminFromEnvironment } = require('./lib/admin');

function log(line) {
  process.stderr.write(`[devserver] ${line}\n`);
}

async function main() {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (err) {
    log(err.message);
    process.exit(2);
  }
  let lock = null;
  if (options.state) {
    try {
      lock = acquireStateLock(options.state);
    } catch (err) {
      if (!(err instanceof StateInUseError)) throw err;
      log(err.message);
      process.exit(3);
    }
    process.on('exit', () => lock.release());
  }
  const seed = loadSeed(options.seed || defaultSeedDir);
  const state = loadStateFile(options.state, seed, log);
  const tls = options.tls ? { cert: fs.readFileSync(options.tls.cert), key: fs.readFileSync(options.tls.key) } : null;
  // The key that the local store signs its receipts with; without one no local receipt is accepted.
  const receiptKey = options.receiptKeyFile ? fs.readFileSync(options.receiptKeyFile, 'utf8').trim() : null;
  // The key that the client's social-login stand-in signs its tokens with; without one no social account links
  // or signs in.
  const socialKey = options.socialKeyFile ? fs.readFileSync(options.socialKeyFile, 'utf8').trim() : null;
  // Every call that changed the state has it on disk before its reply (one write for all the replies waiting);
  // the timer saves the rules clock's changes.
  let app = null;
  const writer = stateWriter(options.state, () => app.world, log, seed.rules.saveMilliseconds);
  const save = () => writer.save();
  // The key the advert network signs its reward calls with; without one no reward call is credited.
  const adsKey = options.adsKeyFile ? fs.readFileSync(options.adsKeyFile, 'utf8').trim() : null;
  app = createApp({ seed, state, tls, control: options.control, receiptKey, socialKey, adsKey, admin: adminFromEnvironment(), log, persist: save });
  const address = await app.listen(options.port);
  if (lock) lock.setAddress(address);
  process.stdout.write(address + '\n');
  log(`listening on ${address}${options.control ? ' with the control interface' : ''}`);
  const saver = setInterval(save, seed.rules.saveMilliseconds);
  let stopping = false;
  const stop = async () => {
    if (stopping) return;
    stopping = true;
    clearInterval(saver);
    await app.close();
    await save();
    process.exit(0);
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

main().catch((err) => {
  log(`cannot start: ${err.message}`);
  process.exit(1);
});
