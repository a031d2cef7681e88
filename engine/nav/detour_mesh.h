#pragma once
// A navigation mesh built with Recast from flat walkable rectangles, queried with Detour. Building touches
// nothing but its inputs, so it may run on any thread; the queries of one mesh belong to one thread.
#include <atomic>
#include <memory>
#include <vector>

#include "engine/math/vector.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

// A horizontal rectangle of walkable ground: its centre (whose y is the height) and its size along x and z.
struct WalkableRect {
  Vector3 centre;
  Vector2 size;
};

struct NavBuildSettings {
  float cellSize = 0.4f;
  float cellHeight = 0.2f;
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
};

class DetourMesh {
 public:
  ~DetourMesh();
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  // The mesh over the rectangles; none when they leave nothing walkable, or when stop is set (it is read
  // between the build's steps, so a stopped build ends after the step it is in).
  static std::shared_ptr<DetourMesh> Build(const std::vector<WalkableRect>& rects, const NavBuildSettings& settings = {},
                                           const std::atomic<bool>* stop = nullptr);

  // The nearest mesh point within maxDistance of p.
  bool Sample(Vector3 p, float maxDistance, Vector3& nearest) const;
  // The corners of the shortest way from one mesh point to another, ending at to; false when no way
  // joins them (corners then end where the mesh stops nearest to it).
  bool Path(Vector3 from, Vector3 to, std::vector<Vector3>& corners) const;
  int polygonCount() const;

 private:
  DetourMesh() = default;
  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  float _bmin[3] = {}, _bmax[3] = {};
};

}  // namespace eng
