#pragma once
// What the city asks of the main HUD and of the building and rent screens, which are built above it. Each
// query or action reads its default until its owner fills it in: the HUD counts as shown while a window named
// "MainHUD" is open, taps on own and other players' buildings are allowed and the screens get no start action.
#include <functional>
#include <string>

class AbstractWindow;
class BuildPoint;

struct CityHooks {
  // The main HUD is shown (the city view is idle).
  static inline std::function<bool()> MainHudShown;
  // The main HUD's current condition allows long presses on the player's own buildings / on others'.
  static inline std::function<bool()> CanInteractWithMyBuilds;
  static inline std::function<bool()> CanInteractWithEnemyBuilds;
  // Start actions of the windows the map input opens.
  static inline std::function<void(AbstractWindow*, const std::string& buildId)> InitNeighbourBuilding;
  static inline std::function<void(AbstractWindow*, BuildPoint*)> InitRentOwnerAsActiveRequest;
  static inline std::function<void(AbstractWindow*, BuildPoint*)> InitRentOwnerAsCatalog;
  static inline std::function<void(AbstractWindow*, BuildPoint*)> InitRentClient;

  static bool IsMainHudShown();
  static bool MyBuildsAllowed();
  static bool EnemyBuildsAllowed();
};
