#pragma once
// Base of the colliders: a box in the object's local space, a trigger flag, and the layer of the
// object. Enabled colliders on active objects take part in ray queries.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class Collider : public Component {
 public:
  Collider() { _ticks = false; }

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
  int layer() const;

  // The collision box in the object's local space.
  virtual Bounds localBounds() const = 0;
  // World-space axis-aligned box around it, kept until the local box or a transform above change.
  Bounds bounds() const;
  // False when the ray cannot reach the world box within maxDistance: Raycast would miss too.
  bool MayHit(const Ray& ray, float maxDistance) const;
  // The first entry of the ray into the box within maxDistance. A ray that starts inside the box
  // does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  // Enabled colliders on active objects, in the order they were enabled.
  static const std::vector<Collider*>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct CachedBounds {
    Bounds local;
    Bounds world;
    uint64_t stamp = 0;
    bool valid = false;
  };
  bool _isTrigger = false;
  mutable CachedBounds _cached;
};

}  // namespace eng
