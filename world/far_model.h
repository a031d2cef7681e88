#pragma once
// The mesh that stands for a building model's mesh from afar; FarStreets merges it into its street's batch.
#include "engine/core/component.h"
#include "engine/scene3d/mesh.h"

class FarModel : public eng::Component {
 public:
  FarModel() { _ticks = false; }
  eng::MeshPtr mesh;
};
