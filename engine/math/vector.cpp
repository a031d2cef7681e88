/*
 * Supplies the vector operations that need Mathf or are shared between vector sizes. Movement and
 * damping are written once as templates, and the Vector2 and Vector3 methods forward to them. Both
 * templates work on the length of the whole difference rather than on separate components, which
 * keeps the direction of travel intact.
 */
#include "engine/math/vector.h"

#include "engine/math/mathf.h"

namespace eng {
namespace {
template <typename V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta) {
  V delta = target - current;
  float distance = delta.magnitude();
  // The zero test also protects the division below when maxDistanceDelta is negative. From (0, 0)
  // to (3, 4) with a step of 2, the distance is 5 and the result (1.2, 1.6).
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDistanceDelta;
}

// The scalar spring applied to the vector as a whole, so that the path stays straight.
template <typename V>
V SmoothDampImpl(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  V originalTarget = target;
  V change = current - target;
  float maxChange = maxSpeed * smoothTime;
  float sqrLength = change.sqrMagnitude();
  // Shortens the vector to maxChange without turning it; the squared comparison saves a square
  // root when no limit applies.
  if (sqrLength > maxChange * maxChange) change = change / std::sqrt(sqrLength) * maxChange;
  target = current - change;
  V temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  V output = target + (change + temp) * decay;
  // A positive dot product means that output lies beyond the target in the direction of travel:
  // going from 0 to 10, an output of 10.5 gives 10 * 0.5 > 0, while 9 gives a negative value.
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}
}  // namespace

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  return MoveTowardsImpl(current, target, maxDistanceDelta);
}
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return SmoothDampImpl(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace eng
