#pragma once
// Resolves a footprint overlap that involves one of the player's buildings: asks the server to demolish it
// at once, or to stop its construction when the demolition is refused. The world follows the server's push.
#include <array>
#include <set>
#include <string>

#include "engine/core/component.h"

class HouseCell;

class ConflictBuldingsRemover : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  // Listener of HouseCell::OnHouseConflict.
  void OnConflict(const std::array<HouseCell*, 2>& conflict);
  // A building the player captured: inside a dispute cell it is never pulled down for a conflict.
  static void KeepCaptured(const std::string& buildId) { _captured.insert(buildId); }

 private:
  static inline std::set<std::string> _captured;
};
