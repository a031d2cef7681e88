'use strict';
// Hostile and broken input: logins never reach other players, social ids are unique, what a client stores
// is bounded, bad ids and bodies are refused with 4xx, and broken state files are moved aside.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { startServer } = require('./helpers');
const { loadSeed, defaultSeedDir } = require('../lib/seed');
const { freshState, loadStateFile, stateWriter } = require('../lib/state');
const { createApp } = require('../lib/app');

// A request whose target goes out exactly as written (fetch would resolve "%2E%2E" before sending).
function rawRequest(base, target, body) {
  const { port } = new URL(base);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: target, method: 'POST', headers: { 'Content-Type': 'application/json' } }, (res) => {
      let text = '';
      res.on('data', (d) => { text += d; });
      res.on('end', () => resolve({ status: res.statusCode, text }));
    });
    req.on('error', reject);
    req.end(typeof body === 'string' ? body : JSON.stringify(body));
  });
}

// The text of an object nested depth levels deep (JSON.stringify gives up on such depths).
function nestedText(depth) {
  return '{"n":'.repeat(depth) + '{}' + '}'.repeat(depth);
}

describe('accounts under attack', () => {
  let srv;
  before(async () => { srv = await startServer(); });
  after(() => srv.close());

  it('sends no login to another player: the board names players, pushes carry no login nor social id', async () => {
    const a = await srv.player('attack-board-a', { name: 'Ay Corp' });
    const b = await srv.player('attack-board-b', { name: 'Bee' });
    await srv.post('/user/edit', { token: b.token, social: { name: 'fb', login: 'social-secret-b', password: 'social-secret-b' } });
    const sock = await srv.socket();
    await srv.post('/user/edit', { token: b.token, name: 'Bee Corp' });
    await srv.post('/user/topup', { token: b.token, userId: b.user._id, amount: 5 });
    const [text] = await sock.waitFor(b.user._id, (p) => p.name === 'Bee Corp');
    const board = await srv.post(`/region/${a.user.regionId}/topUsers`, { token: a.token });
    const boardText = JSON.stringify(board);
    assert.equal(board.data.users.find((u) => u.userId === a.user._id).user, 'attack-board-a', 'the asker sees his own login');
    for (const secret of ['attack-board-b', 'social-secret-b']) assert.equal(boardText.includes(secret), false, `the board leaks ${secret}`);
    for (const secret of ['attack-board-a', 'attack-board-b', 'social-secret-b']) assert.equal(text.includes(secret), false, `the profile push leaks ${secret}`);
    assert.equal(board.data.users.find((u) => u.userId === b.user._id).user, 'Bee Corp');
  });

  it('links one social id to one account only', async () => {
    const a = await srv.player('attack-social-a');
    const b = await srv.player('attack-social-b');
    const link = (p, login) => srv.post('/user/edit', { token: p.token, social: { name: 'fb', login, password: login } });
    assert.equal((await link(a, 'social-one')).status, 'ok');
    assert.equal((await link(a, 'social-one')).status, 'ok', 'linking again to the same account is fine');
    for (const [who, login] of [[b, 'social-one'], [b, 'attack-social-a']]) {
      const reply = await link(who, login);
      assert.equal(reply.status, 'error', `link of ${login}`);
      assert.match(reply.error, /already linked/);
    }
    const signup = await srv.post('/user/signup', { login: 'social-one', password: 'x' });
    assert.equal(signup.status, 'error');
    assert.match(signup.error, /already taken/);
    const signin = await srv.post('/user/signin', { login: 'social-one', password: 'social-one' });
    assert.equal(signin.data._id, a.user._id);
  });

  it('bounds the size and depth of what a client stores, and keeps saving afterwards', async () => {
    const a = await srv.player('attack-store');
    for (const [label, body, status] of [
      ['a guide entry 4,200 levels deep', `{"token":"${a.token}","guide":[${nestedText(4200)}]}`, 400],
      ['a body nested past the limit', `{"token":"${a.token}","name":"Deep","extra":${nestedText(40)}}`, 400],
      ['a guide above 64 KB', { token: a.token, guide: [{ step: 'x'.repeat(70 * 1024) }] }, 400],
      ['a social login of 1,000 characters', { token: a.token, social: { name: 'fb', login: 'l'.repeat(1000), password: 'p' } }, 400],
      ['a body above 1 MB', { token: a.token, name: 'x'.repeat(2 << 20) }, 413],
    ]) {
      const res = await srv.raw('/user/edit', body);
      assert.equal(res.status, status, label);
      assert.equal(JSON.parse(res.text).status, 'error', label);
    }
    assert.doesNotThrow(() => JSON.stringify(srv.app.world.state));
    assert.equal((await srv.post('/user/edit', { token: a.token, guide: [{ id: 1, step: 2 }] })).status, 'ok');
  });
});

describe('ids and bodies from the wire', () => {
  let srv;
  let a;
  before(async () => {
    srv = await startServer();
    a = await srv.player('attack-ids');
  });
  after(() => srv.close());

  it('answers bad path ids with 400 and never reaches an object prototype', async () => {
    for (const target of [
      '/street/__proto__/security',
      '/street/constructor/rentprice',
      '/build/order/__proto__/apply',
      '/region/hasOwnProperty/infoMini',
      '/build/toString/infoMini',
      '/street/%E0%A4%A/security',
      '/street/%/security',
      '/street/%2E%2E/security',
      '/street/%2e/security',
      '/street/a%2Fb/security',
      '/region/%2E%2E/topUsers',
    ]) {
      const res = await rawRequest(srv.base, target, { token: a.token });
      assert.equal(res.status, 400, target);
      assert.equal(JSON.parse(res.text).status, 'error', target);
    }
  });

  it('refuses prototype names as ids in a body', async () => {
    for (const [target, body] of [
      ['/user/info', { userId: '__proto__' }],
      ['/user/info', { userId: 'constructor' }],
      ['/build/connections', { buildId: '__proto__', perkId: 'x' }],
    ]) {
      const res = await srv.raw(target, { token: a.token, ...body });
      assert.equal(res.status, 200, target);
      assert.match(JSON.parse(res.text).error, /Unknown/, target);
    }
  });

  it('keeps an escaped dot segment as a segment: "%2E%2E" does not climb', async () => {
    const res = await rawRequest(srv.base, `/street/${a.street._id}/%2E%2E/security`, { token: a.token });
    assert.equal(res.status, 404);
    const ok = await rawRequest(srv.base, `/street/${a.street._id}/security`, { token: a.token });
    assert.equal(JSON.parse(ok.text).status, 'ok');
  });
});

describe('state files', () => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'devserver-state-'));
  after(() => fs.rmSync(tmp, { recursive: true, force: true }));
  const seed = loadSeed(defaultSeedDir);

  it('moves a state file of the wrong shape aside and starts from the seed', () => {
    const good = freshState(seed);
    for (const [label, content] of [
      ['a list', []],
      ['no tokens', { users: {}, regions: good.regions }],
      ['users as a list', { ...good, users: [] }],
      ['regions as a map', { ...good, regions: {} }],
      ['a user that is a number', { ...good, users: { u1: 5 } }],
      ['a build without an id', { ...good, builds: { b1: { owner: 'x' } } }],
      ['logs as a string', { ...good, logs: 'x' }],
    ]) {
      const file = path.join(tmp, `state-${label.replace(/\W/g, '_')}.json`);
      fs.writeFileSync(file, JSON.stringify(content));
      const lines = [];
      const state = loadStateFile(file, seed, (line) => lines.push(line));
      assert.deepEqual(state, freshState(seed), label);
      assert.equal(fs.existsSync(file), false, label);
      assert.equal(fs.readdirSync(tmp).some((f) => f.startsWith(path.basename(file) + '.corrupt-')), true, label);
      assert.match(lines.join('\n'), /unreadable/, label);
    }
  });

  it('logs a failed save and answers the waiting caller only once a retry has written the file', async () => {
    const dir = path.join(tmp, 'later');
    const file = path.join(dir, 'state.json');
    const world = { changed: true, state: freshState(seed) };
    const lines = [];
    const writer = stateWriter(file, () => world, (line) => lines.push(line), 50);
    let saved = false;
    const waiting = writer.save().then(() => { saved = true; });
    while (!lines.length) await new Promise((resolve) => setTimeout(resolve, 5));
    assert.match(lines.join('\n'), /saving .* failed, retrying/);
    assert.equal(world.changed, true);
    assert.equal(saved, false, 'nothing is acknowledged before it is on disk');
    fs.mkdirSync(dir);
    await waiting;
    assert.equal(world.changed, false);
    assert.deepEqual(JSON.parse(fs.readFileSync(file, 'utf8')).users, {});
  });

  it('writes once for all the callers of one turn of the event loop', async () => {
    const file = path.join(tmp, 'batched.json');
    const world = { changed: true, state: freshState(seed) };
    const writer = stateWriter(file, () => world, () => {}, 50);
    let writes = 0;
    const real = fs.rename;
    fs.rename = (...args) => { writes += 1; return real(...args); };
    try {
      await Promise.all(Array.from({ length: 20 }, (_, i) => {
        world.state.users['u' + i] = { _id: 'u' + i };
        world.changed = true;
        return writer.save();
      }));
    } finally {
      fs.rename = real;
    }
    assert.equal(writes, 1);
    assert.equal(Object.keys(JSON.parse(fs.readFileSync(file, 'utf8')).users).length, 20);
  });

  // Holds the file's fsync of the next write until release() is called; `reached` resolves once it is held.
  function holdNextFsync(t) {
    const real = fs.fsync;
    const held = {};
    held.reached = new Promise((resolve) => {
      fs.fsync = (fd, done) => {
        fs.fsync = real;
        held.release = () => real(fd, done);
        resolve();
      };
    });
    t.after(() => { fs.fsync = real; });
    return held;
  }

  const usersIn = (file) => (fs.existsSync(file) ? Object.keys(JSON.parse(fs.readFileSync(file, 'utf8')).users) : []);

  it('answers each caller once the write holding its change is on disk; callers during a write share the next', async (t) => {
    const file = path.join(tmp, 'held.json');
    const world = { changed: false, state: freshState(seed) };
    const writer = stateWriter(file, () => world, () => {}, 50);
    const answered = new Set();
    const save = (label) => writer.save().then(() => answered.add(label));
    const change = (id) => {
      world.state.users[id] = { _id: id };
      world.changed = true;
    };
    const held = holdNextFsync(t);
    change('a');
    const first = save('a');
    await held.reached;
    // Nothing changed since the write began: the state this caller saw is in that write.
    const rider = save('reader');
    change('b');
    const second = [save('b')];
    change('c');
    second.push(save('c'));
    await new Promise((resolve) => setTimeout(resolve, 30));
    assert.deepEqual([...answered], [], 'no caller is answered before its write is synced');
    assert.deepEqual(usersIn(file), [], 'the held write is not yet in place');
    let writes = 0;
    const real = fs.rename;
    fs.rename = (...args) => { writes += 1; return real(...args); };
    t.after(() => { fs.rename = real; });
    held.release();
    await Promise.all([first, rider]);
    assert.deepEqual(usersIn(file), ['a']);
    await Promise.all(second);
    assert.deepEqual(usersIn(file), ['a', 'b', 'c']);
    assert.equal(writes, 2, 'the held write and one more for both callers that came during it');
  });

  it('acknowledges no call whose write is not yet on disk when the server dies', async (t) => {
    const file = path.join(tmp, 'crash.json');
    const lines = [];
    let app = null;
    const writer = stateWriter(file, () => app.world, (line) => lines.push(line), 50);
    app = createApp({ seed, state: freshState(seed), persist: () => writer.save() });
    const base = await app.listen(0);
    t.after(() => app.close());
    const held = holdNextFsync(t);
    const reply = rawRequest(base, '/user/signup', { login: 'lost', password: 'pw', name: 'Lost Corp' }).catch((err) => err);
    await held.reached;
    await new Promise((resolve) => setTimeout(resolve, 30));
    // The process dies here: its connections close, the synced write never ends.
    await app.close();
    assert.ok((await reply) instanceof Error, 'the call got no reply');
    assert.deepEqual(loadStateFile(file, seed, (line) => lines.push(line)).users, {});
    assert.deepEqual(lines, []);
    // Lets the write end before the folder goes.
    held.release();
    await writer.save();
  });
});
