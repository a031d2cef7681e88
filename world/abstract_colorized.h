#pragma once
// Base of the objects that the city's colour masks recolour: the registry of enabled colourables and the
// materials their renderers wore when a recolouring began.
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

  static void SetAllToWhite();
  static void SetAllToDefault();

  void OnEnable() override;
  // Leaves the registry in its own look.
  void OnDisable() override;
  virtual void SetWhite() {}
  virtual void SetDefault() {}

 protected:
  void JoinRegistry();
  // Puts the material on every renderer of the object and its children (inactive ones included). The first
  // call since the object last wore its own look records what each renderer wore, team colours included.
  void PutOnRecorded(const eng::MaterialPtr& material);
  // Puts the recorded materials back on the renderers that still exist; nothing while none are recorded.
  void PutBackRecorded();

  std::vector<std::pair<eng::Handle<eng::Renderer>, std::vector<eng::MaterialPtr>>> _defaultMaterials;

 private:
  bool _recorded = false;
};
