/*
 * Answers the city's queries through whichever hooks are set; each is tested first because calling
 * an empty std::function throws.
 */
#include "world/city_hooks.h"

#include "core/ui/abstract_window.h"

bool CityHooks::IsMainHudShown() {
  if (MainHudShown) return MainHudShown();
  AbstractWindow* hud = nullptr;
  return AbstractWindow::GetWindowByName("MainHUD", hud);
}

bool CityHooks::MyBuildsAllowed() { return !CanInteractWithMyBuilds || CanInteractWithMyBuilds(); }

bool CityHooks::EnemyBuildsAllowed() { return !CanInteractWithEnemyBuilds || CanInteractWithEnemyBuilds(); }
