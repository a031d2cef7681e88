/*
 * Evaluates the curve by repeated interpolation in static scratch buffers, so calls must not run
 * concurrently; the transform overload collects positions and passes them to the vector one.
 */
#include "core/util/get_bezie.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

std::vector<eng::Vector3> GetBezie::_tempPoints;
std::vector<eng::Vector3> GetBezie::_oldPoints;

eng::Vector3 GetBezie::GetPoint(const std::vector<eng::Vector3>& points, float time) {
  if (points.empty()) return {};
  _oldPoints = points;
  float t = eng::Mathf::Clamp01(time);
  // Each pass leaves one point fewer: 0, 10, 20 at t = 0.5 become 5, 15, then 10. Ascending i
  // reads each neighbour before it is overwritten.
  for (size_t k = _oldPoints.size(); k > 1; --k)
    for (size_t i = 0; i + 1 < k; ++i) _oldPoints[i] = _oldPoints[i] + (_oldPoints[i + 1] - _oldPoints[i]) * t;
  return _oldPoints[0];
}

eng::Vector3 GetBezie::GetPoint(const std::vector<eng::Transform*>& points, float time) {
  _tempPoints.clear();
  for (eng::Transform* t : points) _tempPoints.push_back(t->position());
  return GetPoint(std::vector<eng::Vector3>(_tempPoints), time);
}
