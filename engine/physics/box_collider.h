#pragma once
// A box collider given by its centre and size in the object's local space.
#include "engine/physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return _center; }
  void SetCenter(Vector3 c) {
    _center = c;
    LocalBoundsChanged();
  }
  Vector3 size() const { return _size; }
  void SetSize(Vector3 s) {
    _size = s;
    LocalBoundsChanged();
  }
  Bounds localBounds() const override { return Bounds(_center, _size); }

 private:
  Vector3 _center;
  Vector3 _size = Vector3::one();
};

}  // namespace eng
