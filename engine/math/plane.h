#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance == 0.
#include <cmath>

#include "engine/math/ray.h"
#include "engine/math/vector.h"

namespace eng {

struct Plane {
  Vector3 normal = Vector3::up();
  float distance = 0;
  Plane() = default;
  Plane(Vector3 normal_, Vector3 inPoint) : normal(normal_.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
  Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0; }

  // True when the ray meets the plane in front of its origin; enter is the distance along the ray
  // (0 when parallel; negative when the plane lies behind the origin, which returns false).
  bool Raycast(const Ray& ray, float& enter) const {
    float denom = Vector3::Dot(ray.direction, normal);
    float num = -Vector3::Dot(ray.origin, normal) - distance;
    if (std::fabs(denom) < 1e-6f) {
      enter = 0;
      return false;
    }
    enter = num / denom;
    return enter > 0;
  }
};

}  // namespace eng
