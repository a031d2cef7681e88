#pragma once
// Where a ray met a collider.
#include "engine/math/vector.h"

namespace eng {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Transform* transform() const;
};

}  // namespace eng
