#pragma once
// The walkable area. With a builder in the scene (NavMeshSurface) it is the navigation mesh the builder made
// from the enabled walkable sources; without one it is the union of the sources, and paths are straight
// lines between its points. Either way it is empty while the builder switch is off.
#include <vector>

#include "engine/math/vector.h"

namespace eng {

class WalkableArea;
class NavMeshSurface;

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
  // The corners of the way from one point of the area to another, ending at to. False when no way joins
  // them: the corners then end where the area comes nearest to it (none on an empty area).
  static bool CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);
  static bool empty();

  // The builder switch (default on): off empties the walkable area at once; on builds it from the sources
  // (with a builder, off the main thread: the area is empty until the mesh lands).
  static void SetBuildEnabled(bool enabled);
  static bool buildEnabled() { return _buildEnabled; }

  // While a hold lives (the city is being put together and its sources keep changing), the builder starts
  // no rebuild and stops the one running; the rebuild that is due starts once the last hold has gone.
  // Holds nest.
  class RebuildHold {
   public:
    RebuildHold();
    ~RebuildHold();
    RebuildHold(const RebuildHold&) = delete;
    RebuildHold& operator=(const RebuildHold&) = delete;
  };
  static bool rebuildsHeld() { return _holds > 0; }

  static void AddSource(WalkableArea* area);
  static void RemoveSource(WalkableArea* area);
  static const std::vector<WalkableArea*>& Sources();

  // The scene's builder, set while one is enabled.
  static NavMeshSurface* builder() { return _builder; }
  static void SetBuilder(NavMeshSurface* builder) { _builder = builder; }
  static void Reset() { _buildEnabled = true; }

 private:
  static inline bool _buildEnabled = true;
  static inline NavMeshSurface* _builder = nullptr;
  static inline int _holds = 0;
};

}  // namespace eng
