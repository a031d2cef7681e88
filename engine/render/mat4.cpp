/*
 * Builds and combines the matrices that take points from a transform's local space through world
 * and eye space to clip space. Points are column vectors, so in a product the rightmost factor
 * acts first, and translation sits in the last column.
 */
#include "engine/render/mat4.h"

#include <cmath>
#include <numbers>

#include "engine/core/transform.h"
#include "engine/scene3d/camera.h"

namespace eng::render {

Mat4 Mat4::Identity() {
  Mat4 r;
  for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
  return r;
}

Mat4 Mat4::Translation(Vector3 t) {
  Mat4 r = Identity();
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(Vector3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  r.at(3, 3) = 1;
  return r;
}

Mat4 Mat4::Rotation(Quaternion q) {
  Mat4 r = Identity();
  // The columns of a rotation matrix are the rotated unit axes.
  const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
  for (int c = 0; c < 3; ++c) {
    r.at(0, c) = axes[c].x;
    r.at(1, c) = axes[c].y;
    r.at(2, c) = axes[c].z;
  }
  return r;
}

Mat4 Mat4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translation(t) * Rotation(q) * Scale(s); }

Mat4 Mat4::Ortho(float width, float height) {
  Mat4 r = Identity();
  r.at(0, 0) = 2 / width;
  r.at(1, 1) = 2 / height;
  r.at(2, 2) = -1;
  r.at(0, 3) = -1;
  r.at(1, 3) = -1;
  return r;
}

Mat4 Mat4::Perspective(float fovDegrees, float aspect, float near, float far) {
  float f = 1.0f / std::tan(fovDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f);
  // Starts from zeros, not the identity: element (3, 3) must stay 0 so that w becomes -z, the
  // distance in front of the eye. After division by w, near maps to -1 and far to 1.
  Mat4 r;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  r.at(2, 2) = (far + near) / (near - far);
  r.at(2, 3) = 2 * far * near / (near - far);
  r.at(3, 2) = -1;
  return r;
}

Mat4 Mat4::LocalToWorld(const Transform& t) {
  Mat4 local = TRS(t.localPosition(), t.localRotation(), t.localScale());
  // The parent's matrix goes on the left, so it acts after the local one: a child at x = 3 under a
  // parent at x = 10 with scale 2 ends up at 16.
  return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

Mat4 Mat4::View(const Camera& camera) {
  // Undoes the camera's position first and its rotation next; its scale is left out.
  const Transform& t = *camera.transform();
  // Camera space has z forward; GL eye space looks down -z.
  return Scale({1, 1, -1}) * Rotation(Quaternion::Inverse(t.rotation())) * Translation(-t.position());
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vector3 Mat4::MultiplyPoint(Vector3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // A w of 0 has no finite point, so the undivided coordinates are returned.
  return w != 0 && w != 1 ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

Vector3 Mat4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

}  // namespace eng::render
