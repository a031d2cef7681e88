#pragma once
// Axis-aligned 3D box given by its centre and half size.
#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace eng {

struct Bounds {
  Vector3 center;
  Vector3 extents;
  constexpr Bounds() = default;
  constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Faces count as inside.
  bool Contains(Vector3 point) const;
  bool Intersects(const Bounds& other) const;
  // Distance along the ray to the entry point; an origin inside the box hits at distance 0.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float distance;
    return IntersectRay(ray, distance);
  }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace eng
