'use strict';

// Active raid orders one attacker needs on a building of this street.
function securityOf(world, street) {
  const levels = Object.values(world.state.builds)
    .filter((b) => b.location.streetId === street._id && b.owner === street.owner)
    .reduce((sum, b) => sum + b.level, 0);
  return world.rules.streetSecurityBase + Math.floor(levels / 5);
}

module.exports = { securityOf };
