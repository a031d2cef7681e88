/*
 * Answers what the city asks about the main HUD by way of one shared object, which Install hands
 * to CityHud.
 */
#include "hud/map_input_links.h"

#include "hud/main_main_hud.h"
#include "hud/main_neighbour_hud.h"
#include "world/city_hud.h"

namespace {
class MainHudAnswers : public CityHud {
 public:
  bool IsMainHudShown() override { return static_cast<bool>(MainMainHUD::Instance); }
  bool MyBuildsAllowed() override { return MainMainHUD::CanInteractWithMyBuilds(); }
  bool EnemyBuildsAllowed() override { return MainMainHUD::CanInteractWithEnemyBuilds(); }
  void InitNeighbourBuilding(AbstractWindow* window, const std::string& buildId) override {
    // A window of another type makes the cast null and is left as it is.
    if (auto* neighbour = dynamic_cast<MainNeighbourHUD*>(window)) neighbour->Init(buildId);
  }
};
}  // namespace

void MapInputLinks::Install() {
  static MainHudAnswers answers;
  CityHud::Install(&answers);
}
