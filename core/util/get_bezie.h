#pragma once
// Point on a Bezier curve of any number of control points (de Casteljau).
#include <vector>

#include "engine/math/vector.h"

namespace eng {
class Transform;
}

class GetBezie {
 public:
  // time is clamped to 0..1; at least one point is needed (none gives the origin).
  static eng::Vector3 GetPoint(const std::vector<eng::Vector3>& points, float time);
  static eng::Vector3 GetPoint(const std::vector<eng::Transform*>& points, float time);

 private:
  static std::vector<eng::Vector3> _tempPoints;
  static std::vector<eng::Vector3> _oldPoints;
};
