#pragma once
// What the city asks of the main HUD, which is built above it (hud/ MapInputLinks installs the answer). Not
// overridden, the HUD counts as shown while a window named "MainHUD" is open, taps on own and other players'
// buildings are allowed and the neighbour screen gets no start action.
#include <string>

#include "engine/core/installable.h"

class AbstractWindow;

class CityHud : public eng::Installable<CityHud> {
 public:
  virtual ~CityHud() = default;

  // The main HUD is shown (the city view is idle).
  virtual bool IsMainHudShown();
  // The main HUD's current condition allows long presses on the player's own buildings / on others'.
  virtual bool MyBuildsAllowed();
  virtual bool EnemyBuildsAllowed();
  // Start action of the neighbour screen the map input opens.
  virtual void InitNeighbourBuilding(AbstractWindow* window, const std::string& buildId);
};
