'use strict';
// A refusal that a route turns into an "error" reply.
class GameError extends Error {
  constructor(message, httpStatus = 200) {
    super(message);
    this.httpStatus = httpStatus;
  }
}

function refuse(message) {
  throw new GameError(message);
}

function check(condition, message) {
  if (!condition) refuse(message);
}

module.exports = { GameError, refuse, check };
