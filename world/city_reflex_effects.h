#pragma once
// The city's own effects as the effects of its reactions to server events.
#include "world/reflex_effects.h"

class CityReflexEffects : public ReflexEffects {
 public:
  static void Install();

  void Recolor(eng::Vector3 point, const std::string& ownerId) override;
  void Attack(eng::Vector3 point, const std::string& raiderId) override;
  void PlayCoinBreak(eng::Vector3 screenPoint) override;
};
