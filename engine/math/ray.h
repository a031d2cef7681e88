#pragma once
// Half-line from an origin along a unit direction.
#include "engine/math/vector.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction;
  Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
