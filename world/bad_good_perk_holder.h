#pragma once
// Whether a building's supply is good or bad. The effect objects are not switched.
#include "engine/core/component.h"

class BadGoodPerkHolder : public eng::Component {
 public:
  enum class EffectType : int { Good = 0, Bad = 1 };

  void SetEffect(EffectType effectType) { _currentType = effectType; }
  EffectType CurrentType() const { return _currentType; }

  // Set by the model.
  eng::GameObject* _goodEffect = nullptr;
  eng::GameObject* _badEffect = nullptr;
  eng::GameObject* _levelUpEffect = nullptr;

 private:
  EffectType _currentType = EffectType::Good;
};
