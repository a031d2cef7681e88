#!/usr/bin/env node
'use strict';
// Load benchmark: 200 players at once against a server that saves a state file of over 1 MB before every
// reply. Each player signs up, signs in, makes his street, builds and renames himself three times; the script
// prints the slowest call and the whole run's time. Run it on a quiet machine: node devserver/bench/load.js
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { loadSeed, defaultSeedDir } = require('../lib/seed');
const { freshState } = require('../lib/state');

const PLAYERS = 200;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-load-'));

function writeSeed() {
  const seedDir = path.join(dir, 'seed');
  fs.cpSync(defaultSeedDir, seedDir, { recursive: true });
  const regions = JSON.parse(fs.readFileSync(path.join(seedDir, 'regions.json'), 'utf8'));
  regions[0].user.limit = PLAYERS;
  fs.writeFileSync(path.join(seedDir, 'regions.json'), JSON.stringify(regions));
  const settings = JSON.parse(fs.readFileSync(path.join(seedDir, 'settings.json'), 'utf8'));
  settings.defaultRegionParams.usersLimit = PLAYERS;
  fs.writeFileSync(path.join(seedDir, 'settings.json'), JSON.stringify(settings));
  return seedDir;
}

// A state whose journals make it larger than 1 MB.
function writeState(seedDir) {
  const state = freshState(loadSeed(seedDir));
  for (let u = 0; u < 40; u++) {
    state.logs['old' + u] = Array.from({ length: 300 }, (_, i) => ({ eventName: 'build_perksell', createdAt: 1700000000 + i, data: { buildId: 'b'.repeat(24), amount: i } }));
  }
  const file = path.join(dir, 'state.json');
  fs.writeFileSync(file, JSON.stringify(state));
  return file;
}

function startServer(seedDir, stateFile) {
  const proc = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', '0', '--seed', seedDir, '--state', stateFile], { stdio: ['ignore', 'pipe', fs.openSync(path.join(dir, 'server.log'), 'w')] });
  return new Promise((resolve, reject) => {
    proc.stdout.once('data', (chunk) => resolve({ proc, address: chunk.toString().split('\n')[0] }));
    proc.once('exit', (code) => reject(new Error('server exited with ' + code)));
  });
}

const slowest = new Map();
// One connection per call, as the game's client makes them.
function post(url, text) {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method: 'POST', agent: false, headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve(JSON.parse(Buffer.concat(chunks).toString('utf8'))));
    });
    req.on('error', reject);
    req.end(text);
  });
}

async function call(address, route, body) {
  const started = process.hrtime.bigint();
  const reply = await post(address + route, JSON.stringify(body));
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  slowest.set(route, Math.max(ms, slowest.get(route) || 0));
  if (reply.status !== 'ok') throw new Error(`${route}: ${reply.error}`);
  return reply.data;
}

async function player(address, i) {
  const login = `bench${i}`;
  await call(address, '/user/signup', { login, password: 'pw-' + login, name: 'Bench ' + i });
  const profile = await call(address, '/user/signin', { login, password: 'pw-' + login });
  const { token, regionId } = profile;
  const street = await call(address, '/street/create', { token, regionId, name: profile._id, description: 'Street', matrix: { x: 1, y: 1000 }, position: { x: i + 1, y: 1 } });
  await call(address, '/build/create', { token, streetId: street._id, typeId: 'farm', position: { x: 1, y: 1, angle: 0 }, withStart: true });
  for (let k = 0; k < 3; k++) await call(address, '/user/edit', { token, name: `Bench ${i}.${k}` });
}

async function main() {
  const seedDir = writeSeed();
  const stateFile = writeState(seedDir);
  const { proc, address } = await startServer(seedDir, stateFile);
  try {
    const started = Date.now();
    await Promise.all(Array.from({ length: PLAYERS }, (_, i) => player(address, i)));
    const all = Date.now() - started;
    const size = fs.statSync(stateFile).size;
    const worst = [...slowest].sort((a, b) => b[1] - a[1]);
    console.log(`${PLAYERS} players, ${PLAYERS * 7} calls in ${all} ms on a state of ${(size / 1e6).toFixed(2)} MB`);
    console.log('slowest call by path: ' + worst.map(([route, ms]) => `${route} ${ms.toFixed(0)} ms`).join(', '));
  } finally {
    proc.kill('SIGTERM');
    await new Promise((resolve) => proc.once('exit', resolve));
    if (process.exitCode) console.error('server log: ' + path.join(dir, 'server.log'));
    else fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((err) => {
  console.error(err.stack || err, err.cause || '');
  process.exit(1);
});
