#pragma once
// Holds the mesh that the mesh renderer on the same object draws.
#include "engine/core/component.h"
#include "engine/scene3d/cull_stamp.h"
#include "engine/scene3d/mesh.h"

namespace eng {

class MeshFilter : public Component {
 public:
  MeshFilter() {
    _ticks = false;
    CullStamp::Raise();
  }
  const MeshPtr& sharedMesh() const { return _mesh; }
  void SetSharedMesh(MeshPtr mesh) {
    _mesh = std::move(mesh);
    CullStamp::Raise();
  }
  void OnDestroy() override { CullStamp::Raise(); }

 private:
  MeshPtr _mesh;
};

}  // namespace eng
