#include "hud/map_input_links.h"

#include "hud/main_main_hud.h"
#include "world/city_hooks.h"

void MapInputLinks::Install() {
  CityHooks::MainHudShown = [] { return static_cast<bool>(MainMainHUD::Instance); };
  CityHooks::CanInteractWithMyBuilds = MainMainHUD::CanInteractWithMyBuilds;
  CityHooks::CanInteractWithEnemyBuilds = MainMainHUD::CanInteractWithEnemyBuilds;
}
