#pragma once
// A colourable that only the registry-wide calls reach: white on every renderer, or back to what the
// renderers wore before.
#include "engine/scene3d/material.h"
#include "world/abstract_colorized.h"

class SimpleColorized : public AbstractColorized {
 public:
  void SetWhite() override { PutOnRecorded(_whiteMaterial); }
  void SetDefault() override { PutBackRecorded(); }

  // Set by the template.
  eng::MaterialPtr _whiteMaterial;
};
