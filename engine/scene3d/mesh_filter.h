#pragma once
// Holds the mesh that the mesh renderer on the same object draws.
#include "engine/core/component.h"
#include "engine/scene3d/mesh.h"

namespace eng {

class MeshFilter : public Component {
 public:
  MeshFilter() { _ticks = false; }
  const MeshPtr& sharedMesh() const { return _mesh; }
  void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }

 private:
  MeshPtr _mesh;
};

}  // namespace eng
