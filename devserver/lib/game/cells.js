'use strict';
// The authored city's grid (data/cityCells.json, written by tools/make-city-cells): the cell of every build
// point, by street slot (a street's position.x) and point number (position.y). Neighbouring streets share the
// cells at their edges; every building covers the one cell of its point.

function cellOf(world, street, y) {
  const points = world.seed.cityCells.slots[street.position.x - 1];
  const cell = points && points[y - 1];
  return cell ? cell.join(',') : null;
}

// The cell of the point a building stands on, or null for a street outside the city's slots.
function cellOfBuild(world, build) {
  const street = world.state.streets[build.location.streetId];
  return street ? cellOf(world, street, build.position.y) : null;
}

// The standing building (demolitions included) whose cell is the cell of point y of street, if any; `movingId`
// names a building that is leaving its place.
function buildInCell(world, street, y, movingId = null) {
  const cell = cellOf(world, street, y);
  return Object.values(world.state.builds).find((b) => {
    if (b._id === movingId) return false;
    if (b.location.streetId === street._id) return b.position.y === y;
    return cell !== null && b.location.regionId === street.regionId && cellOfBuild(world, b) === cell;
  });
}

// Whether a point of the street of userId lies in the building's cell (a dispute cell they share).
function sharesCell(world, build, userId) {
  const cell = cellOfBuild(world, build);
  const street = world.streetOf(userId);
  if (cell === null || !street || street.regionId !== build.location.regionId) return false;
  const points = world.seed.cityCells.slots[street.position.x - 1] || [];
  return points.some((p) => p.join(',') === cell);
}

module.exports = { buildInCell, sharesCell };
