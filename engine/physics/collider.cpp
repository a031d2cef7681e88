/*
 * Tests rays against a collider's box and keeps the list of enabled colliders in step with
 * ColliderIndex. MayHit is a cheap, padded test on the cached world box; Raycast is the exact one
 * in local space. Enabling and disabling update the list, the index and the transform's watch
 * together.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/scene3d/transform_bounds.h"

namespace eng {
namespace {
std::vector<Collider*> g_colliders;
uint64_t g_enableOrder = 0;

float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

int Collider::layer() const { return gameObject()->layer(); }

Bounds Collider::bounds() const {
  const Bounds local = localBounds();
  // The cached box holds while the local box is unchanged and the transform carries no stamp newer
  // than the one taken at caching.
  if (_cached.valid && _cached.local == local && transform()->worldStamp() <= _cached.stamp) return _cached.world;
  _cached = {local, TransformBounds(*transform(), local), Transform::stampNow(), true};
  return _cached.world;
}

// Intersects the ray with the box's three slabs. It also accepts an origin inside the box, which
// Raycast rejects.
bool Collider::MayHit(const Ray& ray, float maxDistance) const {
  const Bounds box = bounds();
  // Padded against rounding between the world box and the exact test in local space.
  const float pad = 1e-4f * (1 + std::max({std::fabs(box.center.x), std::fabs(box.center.y), std::fabs(box.center.z),
                                           box.extents.x, box.extents.y, box.extents.z}));
  const Vector3 lo = box.min(), hi = box.max();
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    float o = Axis(ray.origin, i), d = Axis(ray.direction, i), l = Axis(lo, i) - pad, h = Axis(hi, i) + pad;
    // A ray parallel to a slab misses unless it starts within it; skipping the division keeps t
    // finite.
    if (std::fabs(d) < 1e-9f) {
      if (o < l || o > h) return false;
      continue;
    }
    float t1 = (l - o) / d, t2 = (h - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
  }
  return tEnter <= tExit && tExit >= 0 && tEnter <= maxDistance + pad;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // In local space the parameter along the ray is still the world distance (affine map).
  const Transform& t = *transform();
  Vector3 o = t.InverseTransformPoint(ray.origin);
  // Left unnormalised, so that t keeps its world meaning: under a scale of 2, a unit direction
  // becomes 0.5 long and a local gap of 1.5 gives t = 3.
  Vector3 d = t.InverseTransformPoint(ray.origin + ray.direction) - o;
  Bounds box = localBounds();
  Vector3 lo = box.min(), hi = box.max();

  bool inside = true;
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    float oi = Axis(o, i), di = Axis(d, i), l = Axis(lo, i), h = Axis(hi, i);
    // An origin exactly on a face counts as outside, so a ray going in from there hits at distance
    // 0.
    if (oi <= l || oi >= h) inside = false;
    if (std::fabs(di) < 1e-9f) {
      if (oi < l || oi > h) return false;
      continue;
    }
    float t1 = (l - oi) / di, t2 = (h - oi) / di;
    if (t1 > t2) std::swap(t1, t2);
    // The axis entered last is the face that the ray strikes.
    if (t1 > tEnter) {
      tEnter = t1;
      enterAxis = i;
    }
    tExit = std::min(tExit, t2);
  }
  if (inside || enterAxis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxDistance) return false;

  Vector3 localNormal;
  // The normal points against the ray: travelling towards +x, it strikes the face whose normal is
  // -x.
  float sign = Axis(d, enterAxis) > 0 ? -1.0f : 1.0f;
  (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = sign;
  hit.point = ray.GetPoint(tEnter);
  hit.normal = t.TransformDirection(localNormal).normalized();
  hit.distance = tEnter;
  hit.collider = const_cast<Collider*>(this);
  return true;
}

const std::vector<Collider*>& Collider::All() { return g_colliders; }

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_slot.joined) ColliderIndex::Instance().Changed();
}

void Collider::LocalBoundsChanged() {
  if (_slot.joined) ColliderIndex::Instance().LocalBoxChanged(*this);
}

// A collider is in g_colliders exactly while it is joined to the index.
void Collider::OnEnable() {
  if (_slot.joined) return;
  g_colliders.push_back(this);
  // The counter only grows and new entries go to the back, which keeps the list sorted for the
  // binary search in OnDisable.
  _enableOrder = ++g_enableOrder;
  transform()->AddWatch();
  ColliderIndex::Instance().Join(*this);
}

void Collider::OnDisable() {
  if (!_slot.joined) return;
  // g_colliders is in enable order.
  auto at = std::lower_bound(g_colliders.begin(), g_colliders.end(), _enableOrder,
                             [](const Collider* c, uint64_t order) { return c->_enableOrder < order; });
  // The joined flag guarantees that the search found this very collider.
  g_colliders.erase(at);
  ColliderIndex::Instance().Leave(*this);
  transform()->RemoveWatch();
}

}  // namespace eng
