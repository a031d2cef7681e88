#include "engine/nav/nav_mesh.h"

#include <algorithm>

#include "engine/nav/walkable_area.h"

namespace eng {
namespace {
std::vector<WalkableArea*> g_sources;
constexpr float kOnAreaTolerance = 0.5f;
}  // namespace

bool NavMesh::empty() { return !_buildEnabled || g_sources.empty(); }

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit();
  if (!_buildEnabled) return false;
  for (WalkableArea* area : g_sources) {
    Vector3 p = area->ClosestPoint(source);
    float d = Vector3::Distance(p, source);
    if (d <= maxDistance && (!hit.hit || d < hit.distance)) hit = {p, d, true};
  }
  return hit.hit;
}

bool NavMesh::IsOnArea(Vector3 p) {
  NavMeshHit hit;
  return SamplePosition(p, hit, kOnAreaTolerance);
}

void NavMesh::AddSource(WalkableArea* area) {
  if (std::find(g_sources.begin(), g_sources.end(), area) == g_sources.end()) g_sources.push_back(area);
}

void NavMesh::RemoveSource(WalkableArea* area) { std::erase(g_sources, area); }

}  // namespace eng
