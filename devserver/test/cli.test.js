'use strict';
const { describe, it, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn, spawnSync, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const https = require('https');

const { loadSeed } = require('../lib/seed');
const { freshState } = require('../lib/state');

const SERVER = path.join(__dirname, '..', 'server.js');
const DATA = path.join(__dirname, '..', 'data');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-'));
after(() => fs.rmSync(tmp, { recursive: true, force: true }));

// Starts server.js and resolves with its first stdout line.
function start(args) {
  return new Promise((resolve, reject) => {
    const proc = spawn(process.execPath, [SERVER, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    let err = '';
    proc.stderr.on('data', (d) => { err += d; });
    proc.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve({ proc, address: out.split('\n')[0], stderr: () => err });
    });
    proc.on('exit', (code) => reject(new Error(`server exited with ${code}: ${err}`)));
  });
}

function stop(proc) {
  return new Promise((resolve) => {
    proc.removeAllListeners('exit');
    proc.on('exit', (code) => resolve(code));
    proc.kill('SIGTERM');
  });
}

async function post(address, p, body) {
  const res = await fetch(address + p, { method: 'POST', body: JSON.stringify(body), headers: { 'Content-Type': 'application/json' } });
  return res.json();
}

describe('command line', () => {
  it('prints the loopback address on its first line and stops cleanly', async () => {
    const { proc, address } = await start(['--port', '0']);
    assert.match(address, /^http:\/\/127\.0\.0\.1:\d+$/);
    assert.equal((await post(address, '/settings/list', { name: null })).data.version, 8);
    assert.equal(await stop(proc), 0);
  });

  it('refuses unknown arguments', () => {
    assert.throws(() => execFileSync(process.execPath, [SERVER, '--bogus'], { stdio: 'pipe' }), (err) => err.status === 2);
  });

  it('uses another data set with --seed', async () => {
    const seed = path.join(tmp, 'seed');
    fs.cpSync(DATA, seed, { recursive: true });
    const settings = JSON.parse(fs.readFileSync(path.join(seed, 'settings.json')));
    settings.version = 9;
    fs.writeFileSync(path.join(seed, 'settings.json'), JSON.stringify(settings));
    const { proc, address } = await start(['--port', '0', '--seed', seed]);
    assert.equal((await post(address, '/settings/list', { name: null })).data.version, 9);
    await stop(proc);
  });

  it('keeps the state between runs with --state, without clear tokens or passwords', async () => {
    const file = path.join(tmp, 'state.json');
    let run = await start(['--port', '0', '--state', file]);
    await post(run.address, '/user/signup', { login: 'keeper', password: 'secret-pass', name: 'New Corporation' });
    const { data } = await post(run.address, '/user/signin', { login: 'keeper', password: 'secret-pass', ptoken: 'x', loginRewardAdmin: false });
    await stop(run.proc);
    const saved = fs.readFileSync(file, 'utf8');
    assert.equal(saved.includes(data.token), false);
    assert.equal(saved.includes('secret-pass'), false);
    assert.deepEqual(fs.readdirSync(tmp).filter((f) => f.endsWith('.tmp')), []);
    run = await start(['--port', '0', '--state', file]);
    assert.equal((await post(run.address, '/perk/list', { token: data.token })).status, 'ok');
    assert.equal((await post(run.address, '/user/signin', { login: 'keeper', password: 'secret-pass' })).data._id, data._id);
    await stop(run.proc);
  });

  it('keeps every acknowledged change through a kill right after the reply', async () => {
    const file = path.join(tmp, 'killed.json');
    let run = await start(['--port', '0', '--state', file]);
    const signup = await post(run.address, '/user/signup', { login: 'killed', password: 'pw', name: 'Killed Corp' });
    const topup = await post(run.address, '/user/topup', { token: signup.data.token, userId: signup.data._id, amount: 777 });
    assert.equal(topup.status, 'ok');
    run.proc.removeAllListeners('exit');
    const exited = new Promise((resolve) => run.proc.on('exit', resolve));
    run.proc.kill('SIGKILL');
    await exited;
    run = await start(['--port', '0', '--state', file]);
    const { data } = await post(run.address, '/user/signin', { login: 'killed', password: 'pw' });
    assert.equal(data._id, signup.data._id);
    assert.equal(data.balance, signup.data.balance + 777);
    await stop(run.proc);
  });

  it('keeps every acknowledged change of many calls at once through a kill in the middle of them', async () => {
    // Journals of a few MB make each write long enough for the kill to land in one.
    const file = path.join(tmp, 'busy.json');
    const logs = Object.fromEntries(Array.from({ length: 200 }, (_, u) => ['old' + u, Array.from({ length: 300 }, (_, i) => ({ eventName: 'build_perksell', createdAt: 1700000000 + i, data: { buildId: 'b'.repeat(24), amount: i } }))]));
    fs.writeFileSync(file, JSON.stringify({ ...freshState(loadSeed(DATA)), logs }));
    let run = await start(['--port', '0', '--state', file]);
    const players = await Promise.all(Array.from({ length: 10 }, async (_, i) => {
      const login = 'busy' + i;
      const { data } = await post(run.address, '/user/signup', { login, password: 'pw', name: 'Busy' });
      return { login, token: data.token, acked: 0 };
    }));
    // Each player renames himself again and again; the server is killed once 100 renames were answered.
    let answered = 0;
    let killed = null;
    const renames = players.map(async (p) => {
      for (let k = 1; !killed; k++) {
        const reply = await post(run.address, '/user/edit', { token: p.token, name: 'Busy ' + k }).catch(() => null);
        if (!reply || killed) return;
        assert.equal(reply.status, 'ok', reply.error);
        p.acked = k;
        if (++answered === 100) {
          run.proc.removeAllListeners('exit');
          killed = new Promise((resolve) => run.proc.on('exit', resolve));
          run.proc.kill('SIGKILL');
        }
      }
    });
    await Promise.all(renames);
    await killed;
    run = await start(['--port', '0', '--state', file]);
    try {
      for (const p of players) {
        const { data } = await post(run.address, '/user/signin', { login: p.login, password: 'pw' });
        const kept = Number(data.name.split(' ')[1] || 0);
        assert.ok(kept >= p.acked, `${p.login}: rename ${p.acked} was answered, the file holds rename ${kept}`);
      }
    } finally {
      await stop(run.proc);
    }
  });

  it('keeps a state file to one server: a second one is refused, a stale lock is taken over', async () => {
    const file = path.join(tmp, 'shared.json');
    const first = await start(['--port', '0', '--state', file]);
    const holder = JSON.parse(fs.readFileSync(`${file}.lock`, 'utf8'));
    assert.deepEqual(holder, { pid: first.proc.pid, address: first.address });
    await post(first.address, '/user/signup', { login: 'first', password: 'first-pass', name: 'First' });

    const second = spawnSync(process.execPath, [SERVER, '--port', '0', '--state', file], { encoding: 'utf8' });
    assert.equal(second.status, 3);
    assert.equal(second.stdout, '', 'no address: it never listened');
    assert.ok(second.stderr.includes(`in use by the server at ${first.address} (pid ${first.proc.pid})`), second.stderr);
    assert.equal(await stop(first.proc), 0);
    assert.equal(fs.existsSync(`${file}.lock`), false, 'the lock goes with its server');
    assert.ok(fs.readFileSync(file, 'utf8').includes('"first"'), 'the refused server wrote nothing over the state');

    // A lock left by a process that is gone (killed before it could remove it).
    const gone = spawnSync(process.execPath, ['-e', 'process.stdout.write(String(process.pid))'], { encoding: 'utf8' });
    fs.writeFileSync(`${file}.lock`, JSON.stringify({ pid: Number(gone.stdout), address: 'http://127.0.0.1:1' }));
    const third = await start(['--port', '0', '--state', file]);
    assert.equal((await post(third.address, '/user/signin', { login: 'first', password: 'first-pass' })).status, 'ok');
    assert.equal(JSON.parse(fs.readFileSync(`${file}.lock`, 'utf8')).pid, third.proc.pid);
    await stop(third.proc);
  });

  it('moves an unreadable state file aside and starts from the seed', async () => {
    const file = path.join(tmp, 'broken.json');
    fs.writeFileSync(file, '{"users": ');
    const run = await start(['--port', '0', '--state', file]);
    assert.equal((await post(run.address, '/settings/list', { name: null })).status, 'ok');
    assert.match(run.stderr(), /unreadable/);
    assert.ok(fs.readdirSync(tmp).some((f) => f.startsWith('broken.json.corrupt-')));
    await stop(run.proc);
  });

  it('serves https and wss with --tls', async (t) => {
    try {
      execFileSync('openssl', ['version'], { stdio: 'ignore' });
    } catch {
      t.skip('openssl is not installed');
      return;
    }
    const cert = path.join(tmp, 'cert.pem');
    const key = path.join(tmp, 'key.pem');
    execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key, '-out', cert, '-days', '1',
      '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1'], { stdio: 'ignore' });
    const { proc, address } = await start(['--port', '0', '--tls', cert, key]);
    try {
      assert.match(address, /^https:\/\/127\.0\.0\.1:\d+$/);
      const ca = fs.readFileSync(cert);
      const reply = await new Promise((resolve, reject) => {
        const req = https.request(address + '/settings/list', { method: 'POST', ca }, (res) => {
          let text = '';
          res.on('data', (d) => { text += d; });
          res.on('end', () => resolve(JSON.parse(text)));
        });
        req.on('error', reject);
        req.end(JSON.stringify({ name: null }));
      });
      assert.equal(reply.data.version, 8);
      const sock = await connectTls(address, ca);
      sock.close();
    } finally {
      await stop(proc);
    }
  });
});

function connectTls(address, ca) {
  const ioClient = require('socket.io-client');
  return new Promise((resolve, reject) => {
    const s = ioClient(address, { transports: ['websocket'], reconnection: false, ca, forceNew: true });
    s.on('connect', () => resolve(s));
    s.on('connect_error', reject);
  });
}
