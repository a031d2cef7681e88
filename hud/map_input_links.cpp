#include "hud/map_input_links.h"

#include "hud/main_main_hud.h"
#include "hud/main_neighbour_hud.h"
#include "world/city_hooks.h"

void MapInputLinks::Install() {
  CityHooks::MainHudShown = [] { return static_cast<bool>(MainMainHUD::Instance); };
  CityHooks::CanInteractWithMyBuilds = MainMainHUD::CanInteractWithMyBuilds;
  CityHooks::CanInteractWithEnemyBuilds = MainMainHUD::CanInteractWithEnemyBuilds;
  CityHooks::InitNeighbourBuilding = [](AbstractWindow* window, const std::string& buildId) {
    if (auto* neighbour = dynamic_cast<MainNeighbourHUD*>(window)) neighbour->Init(buildId);
  };
}
