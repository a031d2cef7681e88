#pragma once
// The effects of the city's reactions to server events (CityReflexEffects installs the city's own). Each
// effect not overridden is skipped with an info line.
#include <string>

#include "engine/core/installable.h"
#include "engine/math/vector.h"

class ReflexEffects : public eng::Installable<ReflexEffects> {
 public:
  virtual ~ReflexEffects() = default;

  // The recolouring in the new owner's colour.
  virtual void Recolor(eng::Vector3 point, const std::string& ownerId);
  // The raider's attack.
  virtual void Attack(eng::Vector3 point, const std::string& raiderId);
  // The coin break canvas effect at a screen point.
  virtual void PlayCoinBreak(eng::Vector3 screenPoint);
};
