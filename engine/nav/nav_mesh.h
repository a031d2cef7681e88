#pragma once
// The walkable area: the union of the enabled walkable sources while building is on, empty while it
// is off. Paths are straight lines between points of the area.
#include <vector>

#include "engine/math/vector.h"

namespace eng {

class WalkableArea;

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

class NavMesh {
 public:
  // The nearest point of the walkable area within maxDistance of source.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
  // Whether p lies on the walkable area (within a small height tolerance).
  static bool IsOnArea(Vector3 p);
  static bool empty();

  // The builder switch (default on): off empties the walkable area, on builds it from the sources.
  static void SetBuildEnabled(bool enabled) { _buildEnabled = enabled; }
  static bool buildEnabled() { return _buildEnabled; }

  static void AddSource(WalkableArea* area);
  static void RemoveSource(WalkableArea* area);
  static void Reset() { _buildEnabled = true; }

 private:
  static inline bool _buildEnabled = true;
};

}  // namespace eng
