/*
 * Answers position and path questions about the walkable area from one of two places: the
 * builder's current mesh if a builder is set, or else the list of sources. A builder without a
 * mesh means an empty area, with no fallback to the sources. Changes to the list mark the builder
 * dirty, so its mesh follows later.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>

#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/walkable_area.h"

namespace eng {
namespace {
std::vector<WalkableArea*> g_sources;
constexpr float kOnAreaTolerance = 0.5f;
}  // namespace

bool NavMesh::empty() {
  if (!_buildEnabled) return true;
  return _builder ? _builder->mesh() == nullptr : g_sources.empty();
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
  hit = NavMeshHit();
  if (!_buildEnabled) return false;
  if (_builder) {
    const DetourMesh* mesh = _builder->mesh();
    Vector3 p;
    if (!mesh || !mesh->Sample(source, maxDistance, p)) return false;
    hit = {p, Vector3::Distance(p, source), true};
    return true;
  }
  // The strict comparison keeps the earliest added source on a tie.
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

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
  corners.clear();
  if (empty()) return false;
  // The empty() test has already ruled out a null mesh.
  if (_builder) return _builder->mesh()->Path(from, to, corners);
  corners.push_back(to);
  return true;
}

void NavMesh::SetBuildEnabled(bool enabled) {
  _buildEnabled = enabled;
  if (_builder) _builder->OnSwitch(enabled);
}

NavMesh::RebuildHold::RebuildHold() {
  ++_holds;
  if (_builder) _builder->OnHold();
}

// Starts nothing itself: the builder sees the count at zero in its next Update or landing.
NavMesh::RebuildHold::~RebuildHold() { --_holds; }

void NavMesh::AddSource(WalkableArea* area) {
  // The flag keeps an area from being listed twice.
  if (area->_isSource) return;
  area->_isSource = true;
  g_sources.push_back(area);
  if (_builder) _builder->MarkDirty();
}

void NavMesh::RemoveSource(WalkableArea* area) {
  if (!area->_isSource) return;
  area->_isSource = false;
  std::erase(g_sources, area);
  if (_builder) _builder->MarkDirty();
}

const std::vector<WalkableArea*>& NavMesh::Sources() { return g_sources; }

}  // namespace eng
