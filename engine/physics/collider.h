#pragma once
// Base of the colliders: a box in the object's local space, a trigger flag, and the layer of the
// object. Enabled colliders on active objects take part in ray queries.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/physics/collider_index.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

class Collider : public Component {
 public:
  Collider() { _ticks = false; }

  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);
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
  // Grows as the colliders are enabled: the place in All() of an enabled collider.
  uint64_t enableOrder() const { return _enableOrder; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The local box changed (the ray query index bins the collider again).
  void LocalBoundsChanged();
  // Set by kinds whose local box may change without LocalBoundsChanged: the index compares it at every query.
  bool _silentLocalBounds = false;

 private:
  friend class ColliderIndex;
  struct CachedBounds {
    Bounds local;
    Bounds world;
    uint64_t stamp = 0;
    bool valid = false;
  };
  bool _isTrigger = false;
  mutable CachedBounds _cached;
  uint64_t _enableOrder = 0;
  ColliderIndex::Slot _slot;
};

}  // namespace eng
