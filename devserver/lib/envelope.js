'use strict';
const { now } = require('./clock');

function ok(data) {
  const reply = { status: 'ok' };
  if (data !== undefined) reply.data = data;
  reply.timestamp = now();
  return reply;
}

function fail(error) {
  return { status: 'error', error, timestamp: now() };
}

module.exports = { ok, fail };
