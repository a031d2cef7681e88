/*
 * Converts points between world space and screen pixels, tests boxes against the view and keeps
 * the list of enabled cameras. Both point conversions size the view at a given depth from the
 * vertical field of view and the aspect, so one undoes the other for depths away from zero. The
 * view volume turns the same two tangents into world-space planes. Enabling and disabling edit one
 * shared list, which the static lookups scan in order for living cameras.
 */
#include "engine/scene3d/camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"

namespace eng {
namespace {
std::vector<Camera*> g_cameras;  // enabled cameras in enable order
constexpr float kMinDepth = 1e-6f;
}  // namespace

void Camera::SetPixelSize(int width, int height) {
  _pixelWidth = std::max(1, width);
  _pixelHeight = std::max(1, height);
}

float Camera::TanHalfFov() const { return std::tan(_fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f); }

Vector3 Camera::ToLocal(Vector3 world) const {
  return Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 local = ToLocal(world);
  // Keeps the divisions below finite for a point level with the eye; the returned z is still the
  // unclamped depth. A point behind the camera has a negative depth, so its x and y come out
  // mirrored through the screen's centre.
  float depth = std::fabs(local.z) < kMinDepth ? kMinDepth : local.z;
  float halfH = depth * TanHalfFov();
  float halfW = halfH * aspect();
  return {(local.x / halfW + 1) * 0.5f * _pixelWidth, (local.y / halfH + 1) * 0.5f * _pixelHeight, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  float halfH = screen.z * TanHalfFov();
  float halfW = halfH * aspect();
  Vector3 local{(screen.x / _pixelWidth * 2 - 1) * halfW, (screen.y / _pixelHeight * 2 - 1) * halfH, screen.z};
  return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, _near});
  return Ray(onNear, onNear - transform()->position());
}

bool Camera::ViewVolume::Sees(const Bounds& world) const {
  const Vector3 c = world.center, e = world.extents;
  for (int i = 0; i < 6; ++i) {
    const Vector3 n = _normal[i];
    // The box's corner least far beyond this side.
    const float nearest = Vector3::Dot(n, c) - (std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z);
    if (nearest + _offset[i] > 0) return false;
  }
  return true;
}

Camera::ViewVolume Camera::viewVolume() const {
  const float tv = TanHalfFov(), th = tv * aspect();
  // In the camera's space (x right, y up, z forward) a point c lies beyond a side when Dot(n, c) + k > 0.
  const Vector3 sides[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, -th}, {-1, 0, -th}, {0, 1, -tv}, {0, -1, -tv}};
  // With the near plane at 0.3, a point at z 0.2 gives -0.2 + 0.3 = 0.1, which is above zero and
  // so beyond that side.
  const float k[6] = {_near, -_far, 0, 0, 0, 0};
  const Quaternion rotation = transform()->rotation();
  const Vector3 eye = transform()->position();
  ViewVolume v;
  for (int i = 0; i < 6; ++i) {
    v._normal[i] = rotation * sides[i];
    // Lets the test take world points directly: Dot(n, p - eye) + k equals Dot(n, p) + (k - Dot(n,
    // eye)).
    v._offset[i] = k[i] - Vector3::Dot(v._normal[i], eye);
  }
  return v;
}

Camera* Camera::main() {
  for (Camera* c : g_cameras)
    if (c->IsAlive() && c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::first() {
  if (Camera* m = main()) return m;
  for (Camera* c : g_cameras)
    if (c->IsAlive()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  Camera* first = main();
  if (first) out.push_back(first);
  for (Camera* c : g_cameras)
    if (c != first && c->IsAlive()) out.push_back(c);
  return out;
}

void Camera::OnEnable() {
  // A second call adds no second entry, so allCameras() lists a camera once.
  if (std::find(g_cameras.begin(), g_cameras.end(), this) == g_cameras.end()) g_cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(g_cameras, this); }

}  // namespace eng
