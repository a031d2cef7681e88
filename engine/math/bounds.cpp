/*
 * Grows and queries a box stored as centre and half size. Each operation works on the min and max
 * corners derived from these, and growth goes back through SetMinMax.
 */
#include "engine/math/bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

void Bounds::SetMinMax(Vector3 mn, Vector3 mx) {
  // On one axis, 2 to 6 gives extents 2 and center 4.
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}

void Bounds::Encapsulate(Vector3 p) {
  Vector3 mn = min(), mx = max();
  SetMinMax({std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)},
            {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)});
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners are enough, since the other box has the same axes.
  Encapsulate(other.min());
  Encapsulate(other.max());
}

bool Bounds::Contains(Vector3 p) const {
  Vector3 mn = min(), mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  // Slab test over the three axes.
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float dir[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 mnv = min(), mxv = max();
  const float mn[3] = {mnv.x, mnv.y, mnv.z};
  const float mx[3] = {mxv.x, mxv.y, mxv.z};
  // Starting at 0 rejects boxes behind the origin. From 0 in direction 1, a slab from 2 to 4 gives
  // entry 2, while one from -4 to -2 gives tFar -2 and misses.
  float tNear = 0.0f;
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab never crosses its faces, and dividing could yield 0/0 on a face.
    if (dir[i] == 0.0f) {
      if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
      continue;
    }
    float t0 = (mn[i] - origin[i]) / dir[i];
    float t1 = (mx[i] - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  // Written only on a hit, and measured in lengths of ray.direction.
  distance = tNear;
  return true;
}

}  // namespace eng
