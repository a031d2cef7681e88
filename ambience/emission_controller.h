#pragma once
// A registry of the mesh renderers below its object, for the day cycle's emission; it holds them and
// drives nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene3d/mesh_renderer.h"

class EmissionController : public eng::Component {
 public:
  EmissionController() { _ticks = false; }

  // The enabled controllers.
  static inline std::vector<EmissionController*> EmissionControllers;
  // Has no effect.
  static void SetEmission(bool state) { (void)state; }

  const std::vector<eng::Handle<eng::MeshRenderer>>& GetMeshRenderers() const { return _meshRenderers; }

  // Collects the mesh renderers of the object and all below it, inactive ones included, and registers.
  // A renderer destroyed since reads as none.
  void OnEnable() override;
  void OnDisable() override;

  std::vector<eng::Handle<eng::MeshRenderer>> _meshRenderers;

 private:
  bool _listed = false;  // in EmissionControllers
};
