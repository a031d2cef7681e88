#pragma once
// Base of the objects that the city's colour masks recolour: the registry of enabled colourables and the
// materials their renderers wore when the object was enabled.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/renderer.h"

class AbstractColorized : public eng::Component {
 public:
  // Every enabled colourable, each once, in order of enabling.
  static inline std::vector<AbstractColorized*> AllColorized;

  void OnEnable() override;
  void OnDisable() override;
  virtual void SetWhite() {}
  virtual void SetDefault() {}

 protected:
  void JoinRegistry();
  // The shared materials of every renderer of the object and its children, inactive ones included.
  void RecordMaterials();
  // Puts the material on every recorded renderer that still exists.
  void PutOnRecorded(const eng::MaterialPtr& material);
  void PutBackRecorded();

  std::vector<std::pair<eng::Handle<eng::Renderer>, std::vector<eng::MaterialPtr>>> _defaultMaterials;
};
