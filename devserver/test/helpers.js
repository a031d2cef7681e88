'use strict';
const crypto = require('crypto');
const ioClient = require('socket.io-client');
const { loadSeed, defaultSeedDir } = require('../lib/seed');
const { freshState } = require('../lib/state');
const { createApp } = require('../lib/app');
const { AdminAccount } = require('../lib/admin');

const TEST_RECEIPT_KEY = 'test-receipt-key';
const TEST_SOCIAL_KEY = 'test-social-key';

// The social-login stand-in's token for a social id, signed with key.
function socialToken(login, key = TEST_SOCIAL_KEY) {
  return crypto.createHmac('sha256', key).update(`LocalSocial|${login}`).digest('hex');
}

// A local store receipt signed with key, as JSON text.
function signedReceipt(transaction, productId, key = TEST_RECEIPT_KEY, store = 'LocalStore') {
  const Signature = crypto.createHmac('sha256', key).update(`${store}|${transaction}|${productId}`).digest('hex');
  return JSON.stringify({ Store: store, TransactionID: transaction, ProductId: productId, Signature });
}

// A server in this process on a free loopback port; `rules` and `patch` adjust the default data set.
async function startServer({ rules = {}, patch = null, control = true, receiptKey = TEST_RECEIPT_KEY, socialKey = TEST_SOCIAL_KEY, adsKey = null, admin = null } = {}) {
  const seed = loadSeed(defaultSeedDir);
  Object.assign(seed.rules, { tickMilliseconds: 100 }, rules);
  if (patch) patch(seed);
  const app = createApp({ seed, state: freshState(seed), control, receiptKey, socialKey, adsKey, admin: new AdminAccount(admin || {}) });
  const base = await app.listen(0);
  const sockets = [];
  const server = {
    app,
    base,
    seed,
    async raw(path, body, init = {}) {
      const res = await fetch(base + path, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: typeof body === 'string' ? body : JSON.stringify(body), ...init });
      return { status: res.status, type: res.headers.get('content-type'), text: await res.text() };
    },
    async post(path, body) {
      return JSON.parse((await server.raw(path, body)).text);
    },
    async control(path, body = {}) {
      const reply = await server.post('/_control/' + path, body);
      if (reply.status !== 'ok') throw new Error(`control ${path} failed: ${reply.error}`);
      return reply.data;
    },
    // A player with a street, signed in through the control interface; the streets of these players are two
    // slots apart, so that no two of them share a cell of the city grid.
    streets: 0,
    async player(login, extra = {}) {
      const street = { x: 1 + 2 * server.streets++ };
      const { profile, street: made } = await server.control('players', { login, password: 'pw-' + login, street, ...extra });
      return { token: profile.token, user: profile, street: made };
    },
    async socket() {
      const s = await connect(base);
      sockets.push(s);
      return s;
    },
    async close() {
      for (const s of sockets) s.close();
      await app.close();
    },
  };
  return server;
}

// A Socket.IO client that keeps the raw text of every event array it receives.
function connect(base, timeoutMs = 5000) {
  return new Promise((resolve, reject) => {
    const socket = ioClient(base, { transports: ['websocket'], reconnection: false, forceNew: true });
    const frames = [];
    const timer = setTimeout(() => reject(new Error('socket did not connect')), timeoutMs);
    socket.on('connect', () => {
      clearTimeout(timer);
      socket.io.engine.on('packet', (packet) => {
        if (packet.type === 'message' && typeof packet.data === 'string' && packet.data[0] === '2') frames.push(packet.data.slice(1));
      });
      resolve({
        frames,
        close: () => socket.close(),
        // Frames of one channel as [text, payload].
        on(channel) {
          return frames.filter((f) => f.startsWith(JSON.stringify([channel]).slice(0, -1) + ',')).map((f) => [f, JSON.parse(f)[1]]);
        },
        async waitFor(channel, predicate = () => true, ms = 5000) {
          const end = Date.now() + ms;
          for (;;) {
            const hit = this.on(channel).find(([, payload]) => predicate(payload));
            if (hit) return hit;
            if (Date.now() > end) throw new Error(`no push on ${channel} within ${ms} ms`);
            await sleep(20);
          }
        },
      });
    });
    socket.on('connect_error', (err) => {
      clearTimeout(timer);
      reject(err);
    });
  });
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

async function waitUntil(predicate, ms = 5000) {
  const end = Date.now() + ms;
  while (!(await predicate())) {
    if (Date.now() > end) throw new Error('condition not met in time');
    await sleep(20);
  }
}

module.exports = { startServer, connect, sleep, waitUntil, signedReceipt, socialToken };
