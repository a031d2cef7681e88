#pragma once
// A walkable source: a horizontal rectangle centred on the object's position, sized in world units
// along the world's x and z. Enabled sources on active objects make up the walkable area while building
// is on.
#include "engine/core/component.h"
#include "engine/math/vector.h"
#include "engine/nav/detour_mesh.h"

namespace eng {

class WalkableArea : public Component {
 public:
  WalkableArea() { _ticks = false; }
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }
  // The point of the rectangle nearest to p.
  Vector3 ClosestPoint(Vector3 p) const;
  WalkableRect rect() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;
  Vector2 _size{10, 10};
  bool _isSource = false;  // listed among the navigation mesh's sources
};

}  // namespace eng
