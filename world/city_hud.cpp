/*
 * Fallback answers to the city's HUD queries: a window lookup by name, two fixed yeses and an
 * empty action.
 */
#include "world/city_hud.h"

#include "core/ui/abstract_window.h"

bool CityHud::IsMainHudShown() {
  AbstractWindow* hud = nullptr;
  return AbstractWindow::GetWindowByName("MainHUD", hud);
}

bool CityHud::MyBuildsAllowed() { return true; }

bool CityHud::EnemyBuildsAllowed() { return true; }

void CityHud::InitNeighbourBuilding(AbstractWindow*, const std::string&) {}
