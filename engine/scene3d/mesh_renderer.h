#pragma once
// Draws the mesh of the object's mesh filter with its materials.
#include "engine/scene3d/renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  // The mesh filter's mesh bounds in world space.
  Bounds bounds() const override;
};

}  // namespace eng
