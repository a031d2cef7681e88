'use strict';
const http = require('http');
const https = require('https');
const socketio = require('socket.io');
const { Router } = require('./router');
const { World } = require('./game/world');
const { Push } = require('./push');
const { Faults } = require('./faults');
const { RequestLog } = require('./requestLog');
const { GameError } = require('./errors');
const { ok, fail } = require('./envelope');
const { userByToken } = require('./auth');
const { controlRoutes } = require('./control');
const { tick } = require('./game/tick');
const { AdminAccount } = require('./admin');

const ROUTE_FILES = ['user', 'catalog', 'catalogAdmin', 'settingsAdmin', 'iapAdmin', 'utilsAdmin', 'region', 'street', 'build', 'perk', 'rent', 'raid', 'racket', 'deposit', 'journal', 'leaderboard', 'purchase'];
const MAX_BODY = 1 << 20;
const MAX_DEPTH = 32;
const HTML_PAGE = '<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>';

function isLoopback(address) {
  return address === '127.0.0.1' || address === '::1' || address === '::ffff:127.0.0.1';
}

function sendJson(res, httpStatus, value) {
  if (res.writableEnded || res.destroyed) return;
  const text = JSON.stringify(value);
  res.writeHead(httpStatus, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

// An oversized body is read to its end and dropped, so that the client gets the 413 and not a reset.
function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (chunk) => {
      size += chunk.length;
      if (size <= MAX_BODY) chunks.push(chunk);
      else chunks.length = 0;
    });
    req.on('end', () => {
      if (size > MAX_BODY) reject(new GameError('Request body is too large', 413));
      else resolve(Buffer.concat(chunks).toString('utf8'));
    });
    req.on('error', reject);
  });
}

function parseBody(text) {
  if (text.trim() === '') return {};
  let body;
  try {
    body = JSON.parse(text);
  } catch {
    throw new GameError('Request body must be a JSON object', 400);
  }
  if (!body || typeof body !== 'object' || Array.isArray(body)) throw new GameError('Request body must be a JSON object', 400);
  if (depthOf(body) > MAX_DEPTH) throw new GameError(`Request body is nested deeper than ${MAX_DEPTH} levels`, 400);
  return body;
}

// A URL-encoded form as an object of its fields (the last of a repeated name), on no prototype.
function parseForm(text) {
  const body = Object.create(null);
  for (const [key, value] of new URLSearchParams(text)) body[key] = value;
  return body;
}

function isForm(req) {
  return String(req.headers['content-type'] || '').toLowerCase().startsWith('application/x-www-form-urlencoded');
}

// The query of the request target, as a form.
function requestQuery(url) {
  const start = url.indexOf('?');
  if (start < 0) return Object.create(null);
  const end = url.indexOf('#', start);
  return parseForm(url.slice(start + 1, end < 0 ? undefined : end));
}

// The request target's path as sent: no dot segments are resolved, so "%2E%2E" stays a segment of its own.
function requestPath(url) {
  if (typeof url !== 'string' || !url.startsWith('/')) return null;
  const end = url.search(/[?#]/);
  return end < 0 ? url : url.slice(0, end);
}

// The number of nested objects and lists around the deepest value, counted without recursion.
function depthOf(value) {
  let deepest = 0;
  const stack = [[value, 1]];
  while (stack.length) {
    const [v, depth] = stack.pop();
    if (!v || typeof v !== 'object') continue;
    if (depth > deepest) deepest = depth;
    if (depth > MAX_DEPTH) break;
    for (const child of Object.values(v)) stack.push([child, depth + 1]);
  }
  return deepest;
}

// The game server: HTTP(S) calls, the Socket.IO channel and the rules clock. `persist` answers once the state
// as it is now is on disk; every reply waits for it, so an acknowledged change outlives a kill.
function createApp({ seed, state, tls = null, control = false, receiptKey = null, socialKey = null, adsKey = null, admin = new AdminAccount(), log = () => {}, persist = async () => {} }) {
  const router = new Router();
  for (const name of ROUTE_FILES) router.addAll(require(`./routes/${name}`));
  const handler = (req, res) => handle(req, res).catch((err) => {
    log(`internal error on ${req.method} ${req.url}: ${err.stack || err}`);
    sendJson(res, 500, fail('Internal error'));
  });
  const server = tls ? https.createServer({ cert: tls.cert, key: tls.key }, handler) : http.createServer(handler);
  const io = socketio(server, { serveClient: false });
  const app = { server, io, faults: new Faults(), requests: new RequestLog(), hanging: new Set() };
  app.world = new World(seed, state, new Push(io), log);
  app.world.receiptKey = receiptKey || null;
  app.world.admin = admin;
  app.world.socialKey = socialKey || null;
  app.world.adsKey = adsKey || null;
  const controls = control ? controlRoutes(app) : null;

  async function handleControl(req, res, path) {
    if (!controls || !isLoopback(req.socket.remoteAddress)) return sendJson(res, 404, fail('Unknown path ' + path));
    const route = controls[path];
    if (!route) return sendJson(res, 404, fail('Unknown control path ' + path));
    try {
      const data = await route(parseBody(await readBody(req)));
      app.world.flush();
      await save();
      sendJson(res, 200, ok(data));
    } catch (err) {
      if (!(err instanceof GameError)) throw err;
      sendJson(res, err.httpStatus, fail(err.message));
    }
  }

  function save() {
    return persist();
  }

  async function applyFault(res, path) {
    const fault = app.faults.take(path);
    if (!fault) return false;
    switch (fault.kind) {
      case 'error': sendJson(res, 200, fail(fault.error)); return true;
      case 'http500': sendJson(res, 500, fail(fault.error)); return true;
      case 'html':
        res.writeHead(502, { 'Content-Type': 'text/html; charset=utf-8' });
        res.end(HTML_PAGE);
        return true;
      case 'drop':
        // The connection goes without a reply, as when the network cuts it.
        res.socket.destroy();
        return true;
      case 'hang':
        app.hanging.add(res);
        res.on('close', () => app.hanging.delete(res));
        return true;
      default:
        await new Promise((resolve) => setTimeout(resolve, fault.ms));
        return false;
    }
  }

  async function handle(req, res) {
    const path = requestPath(req.url);
    if (path === null) return sendJson(res, 400, fail('Bad request target'));
    if (path.startsWith('/_control/')) return handleControl(req, res, path);
    let text;
    try {
      text = await readBody(req);
    } catch (err) {
      if (err instanceof GameError) return sendJson(res, err.httpStatus, fail(err.message));
      throw err;
    }
    let body = null;
    let refusal = null;
    const form = isForm(req);
    try {
      body = form ? parseForm(text) : parseBody(text);
    } catch (err) {
      refusal = err.message;
    }
    app.requests.add(req.method, path, body === null ? { unparsed: text.length + ' characters' } : body);
    if (await applyFault(res, path)) return;
    if (body === null) return sendJson(res, 400, fail(refusal));
    const match = router.match(path);
    if (!match) return sendJson(res, 404, fail('Unknown path ' + path));
    if (match.bad) return sendJson(res, 400, fail('Bad id in path ' + path));
    if (form && !match.route.options.form) return sendJson(res, 400, fail('Request body must be a JSON object'));
    const world = app.world;
    let httpStatus = 200;
    let reply;
    try {
      const ctx = { world, body, params: match.params, token: body.token, query: requestQuery(req.url) };
      // The map lists answer the admin account too, which has no user of its own.
      const asAdmin = match.route.options.auth === 'playerOrAdmin' && world.admin.isToken(body.token);
      if (match.route.options.auth !== false && !asAdmin) ctx.user = userByToken(world.state, body.token);
      const result = await match.route.handler(ctx);
      reply = result && result.reply ? result.reply : ok(result === undefined ? undefined : result);
    } catch (err) {
      if (!(err instanceof GameError)) throw err;
      httpStatus = err.httpStatus;
      reply = fail(err.message);
    }
    world.flush();
    await save();
    sendJson(res, httpStatus, reply);
    log(`${req.method} ${path} ${res.statusCode}`);
  }

  let timer = null;
  let lastMs = Date.now();
  app.step = () => {
    const elapsed = Math.floor((Date.now() - lastMs) / 1000);
    lastMs += elapsed * 1000;
    tick(app.world, elapsed);
  };

  app.listen = (port) => new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      timer = setInterval(() => {
        try {
          app.step();
        } catch (err) {
          log(`rules step failed: ${err.stack || err}`);
        }
      }, seed.rules.tickMilliseconds);
      const { port: bound } = server.address();
      resolve(`${tls ? 'https' : 'http'}://127.0.0.1:${bound}`);
    });
  });

  app.close = () => new Promise((resolve) => {
    clearInterval(timer);
    for (const res of app.hanging) res.destroy();
    io.close();
    server.close(() => resolve());
    if (server.closeAllConnections) server.closeAllConnections();
  });

  return app;
}

module.exports = { createApp };
