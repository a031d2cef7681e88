'use strict';
const { int } = require('../validate');
const journal = require('../game/journal');

function log({ world, body, user }) {
  const limit = int(body, 'limit', { min: 0, max: 1000 });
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
