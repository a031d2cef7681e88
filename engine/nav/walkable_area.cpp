/*
 * Supplies a flat rectangle around the object's position and lists it with NavMesh while enabled.
 */
#include "engine/nav/walkable_area.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"

namespace eng {

// Height is ignored: at the origin with size (10, 10), (8, 3, -2) gives (5, 0, -2).
Vector3 WalkableArea::ClosestPoint(Vector3 p) const {
  Vector3 c = transform()->position();
  float hx = _size.x * 0.5f, hz = _size.y * 0.5f;
  return {std::clamp(p.x, c.x - hx, c.x + hx), c.y, std::clamp(p.z, c.z - hz, c.z + hz)};
}

WalkableRect WalkableArea::rect() const { return {transform()->position(), _size}; }

void WalkableArea::OnEnable() { NavMesh::AddSource(this); }
void WalkableArea::OnDisable() { NavMesh::RemoveSource(this); }

}  // namespace eng
