#pragma once
// Whitens every colourable of the city while its object is active.
#include "engine/core/component.h"
#include "world/abstract_colorized.h"

class MainColorizer : public eng::Component {
 public:
  void OnEnable() override { AbstractColorized::SetAllToWhite(); }
  void OnDisable() override { AbstractColorized::SetAllToDefault(); }
};
