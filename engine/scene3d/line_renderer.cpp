/*
 * Gives bounds-checked access to a polyline's points and computes the world box around them.
 */
#include "engine/scene3d/line_renderer.h"

#include "engine/core/transform.h"

namespace eng {

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index >= 0 && index < positionCount()) _positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? _positions[static_cast<size_t>(index)] : Vector3::zero();
}

Bounds LineRenderer::bounds() const {
  if (_positions.empty()) return Renderer::bounds();
  auto world = [this](Vector3 p) { return _useWorldSpace ? p : transform()->TransformPoint(p); };
  // Starts at the first point, not at a default box, so the origin is not drawn in. The box covers
  // the points only, without the line's width.
  Bounds b(world(_positions.front()), Vector3::zero());
  for (Vector3 p : _positions) b.Encapsulate(world(p));
  return b;
}

}  // namespace eng
