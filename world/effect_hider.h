#pragma once
// Owner-only effects of a model: shown only on the signed-in player's street.
#include <vector>

#include "engine/core/component.h"

class EffectHider : public eng::Component {
 public:
  void Start() override;

  // Set by the model.
  std::vector<eng::GameObject*> _effects;
};
