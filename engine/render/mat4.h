#pragma once
// Column-major 4x4 matrix for the GL pipeline: transforms, the camera view and projections.
#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {
class Camera;
class Transform;
}  // namespace eng

namespace eng::render {

struct Mat4 {
  std::array<float, 16> m{};  // m[column * 4 + row]

  static Mat4 Identity();
  static Mat4 Translation(Vector3 t);
  static Mat4 Scale(Vector3 s);
  static Mat4 Rotation(Quaternion q);
  static Mat4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // Screen pixels (0,0 bottom-left) to clip space.
  static Mat4 Ortho(float width, float height);
  // GL projection for a vertical field of view in degrees.
  static Mat4 Perspective(float fovDegrees, float aspect, float near, float far);
  // Local-to-world matrix of a transform through all its parents.
  static Mat4 LocalToWorld(const Transform& t);
  // World to GL eye space for a camera that looks along its forward axis.
  static Mat4 View(const Camera& camera);

  Mat4 operator*(const Mat4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
  float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
  const float* data() const { return m.data(); }
};

}  // namespace eng::render
