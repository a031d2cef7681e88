#pragma once
// Paints a placement ghost green (it fits) or red (it does not) by swapping the material of every mesh
// below it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene3d/material.h"

#include "engine/scene3d/mesh_renderer.h"

namespace eng {
class GameObject;
}

class PreBuildColorizer : public eng::Component {
 public:
  void SetGreen();
  void SetRed();
  void SetMaterial(const eng::MaterialPtr& material);
  // Enables exactly those renderers of the object that are among the collected ones.
  void TurnOnOnlyColorableRenderers(eng::GameObject* thisPrebuild);
  const std::vector<eng::Handle<eng::MeshRenderer>>& Renderers() const { return _allMeshRenderers; }

  // Collects the mesh renderers below, inactive ones included.
  void Awake() override;

  // Set by the template.
  eng::MaterialPtr _greenMaterial;
  eng::MaterialPtr _redMaterial;

 private:
  std::vector<eng::Handle<eng::MeshRenderer>> _allMeshRenderers;
};
