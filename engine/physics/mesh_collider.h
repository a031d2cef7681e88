#pragma once
// A collider over the bounds of a mesh; it takes the mesh filter's mesh when it wakes without one.
#include "engine/physics/collider.h"
#include "engine/scene3d/mesh.h"

namespace eng {

class MeshCollider : public Collider {
 public:
  MeshCollider() { _silentLocalBounds = true; }
  const MeshPtr& sharedMesh() const { return _mesh; }
  void SetSharedMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    LocalBoundsChanged();
  }
  // Empty at the object's origin without a mesh.
  Bounds localBounds() const override { return _mesh ? _mesh->bounds() : Bounds(); }
  void Awake() override;

 private:
  MeshPtr _mesh;
};

}  // namespace eng
