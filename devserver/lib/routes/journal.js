'use strict';
const { int } = require('../validate');
const journal = require('../game/journal');

// A reply carries at most this many entries, whatever the limit asked for.
const MAX_SENT = 500;

function log({ world, body, user }) {
  const limit = Math.min(int(body, 'limit', { min: 0 }), MAX_SENT);
  const buildId = typeof body.buildId === 'string' && body.buildId ? body.buildId : null;
  return { logs: journal.logsOf(world, user._id, limit, buildId) };
}

function summarize({ world, body, user }) {
  return journal.summaries(world, user, int(body, 'days', { min: 0, max: 60 }));
}

module.exports = [
  ['/user/log', log],
  ['/user/summarize', summarize],
];
