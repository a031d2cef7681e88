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

bool Camera::CanSee(const Bounds& world) const {
  Vector3 lo = world.min(), hi = world.max();
  Vector3 corners[8];
  const Quaternion toLocal = Quaternion::Inverse(transform()->rotation());
  const Vector3 eye = transform()->position();
  for (int i = 0; i < 8; ++i) corners[i] = toLocal * (Vector3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z} - eye);
  float tv = TanHalfFov(), th = tv * aspect();
  // Outside when every corner lies beyond the same side of the view volume.
  auto allOutside = [&](auto outside) { return std::all_of(std::begin(corners), std::end(corners), outside); };
  if (allOutside([&](Vector3 c) { return c.z < _near; })) return false;
  if (allOutside([&](Vector3 c) { return c.z > _far; })) return false;
  if (allOutside([&](Vector3 c) { return c.x > c.z * th; })) return false;
  if (allOutside([&](Vector3 c) { return c.x < -c.z * th; })) return false;
  if (allOutside([&](Vector3 c) { return c.y > c.z * tv; })) return false;
  if (allOutside([&](Vector3 c) { return c.y < -c.z * tv; })) return false;
  return true;
}

Camera* Camera::main() {
  for (Camera* c : g_cameras)
    if (c->IsAlive() && c->gameObject()->CompareTag("MainCamera")) return c;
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
  if (std::find(g_cameras.begin(), g_cameras.end(), this) == g_cameras.end()) g_cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(g_cameras, this); }

}  // namespace eng
