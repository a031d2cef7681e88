#pragma once
// World-space box around a box given in a transform's local space.
#include "engine/core/transform.h"
#include "engine/math/bounds.h"

namespace eng {

inline Bounds TransformBounds(const Transform& t, const Bounds& local) {
  Vector3 lo = local.min(), hi = local.max();
  Bounds out(t.TransformPoint(lo), Vector3::zero());
  for (int i = 1; i < 8; ++i)
    out.Encapsulate(t.TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  return out;
}

}  // namespace eng
