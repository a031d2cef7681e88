#pragma once
// The subtree kind slots (engine/core/subtree_kinds.h) of the city's components that are looked for in
// subtrees: the street slots' and segments' build points, a point's marker, a model's footprint.
enum WorldSubtreeKind : int {
  kBuildingMarkerKind = 0,
  kBuildPointKind = 1,
  kHouseCellKind = 2,
  kSquareZoneKind = 3,
};
