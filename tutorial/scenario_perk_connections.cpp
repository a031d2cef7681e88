#include "tutorial/scenario_perk_connections.h"

#include <algorithm>

#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/pop_up_custom_perk_price.h"
#include "hud/second_perking_ui.h"
#include "tutorial/hand_points.h"
#include "tutorial/marker_search.h"
#include "tutorial/open_window.h"
#include "world/build_point.h"

namespace {
bool WithoutSupplier(const BuildsController::Build& record) {
  const auto& needs = record.perksProduce.negative;
  return !needs.empty() && !needs.front().opponentBuildId.IsSet();
}

// The next control of the alliance path over the selected building's windows; nothing when none is open.
void PointAlongAlliancePath() {
  if (PopUpCreateAllianceDialog* dialog = OpenWindow<PopUpCreateAllianceDialog>()) {
    if (eng::ui::Button* create = dialog->GetAllianceButton()) PointHandAt(create->gameObject());
  } else if (SecondPerkingUI* needs = OpenWindow<SecondPerkingUI>()) {
    PointHandAt(needs->GetPerkingArea(true, true));
  } else if (MainPerkingHUD* panel = OpenWindow<MainPerkingHUD>()) {
    if (!AbstractWindow::ContainsType<PopUpCustomPerkPrice>() && panel->GetBadPersArea())
      PointHandAt(panel->GetBadPersArea()->gameObject());
  }
}
}  // namespace

void ScenarioPerkConnections::StartTutorialProcess(Callback, Callback) { AddCoroutine(MainProcess()); }

void ScenarioPerkConnections::OnKillProcess() {
  MainMainHUD::SetMainHudCondition(std::nullopt);
  Permissions::SetPermission(PermissionType::PremiumShop, true);
}

bool ScenarioPerkConnections::BuildsToActivate(std::vector<std::string>& result) {
  result.clear();
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (!record.started) result.push_back(id);
  return !result.empty();
}

bool ScenarioPerkConnections::BuildsToAlliance(std::vector<std::string>& result) {
  result.clear();
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (WithoutSupplier(record)) result.push_back(id);
  return !result.empty();
}

eng::Task ScenarioPerkConnections::MainProcess() {
  MainMainHUD::SetMainHudCondition("Scenario_3_0");
  Permissions::SetPermission(PermissionType::PremiumShop, false);
  co_await ActivateStep();
  co_await AllianceStep();
  if (!IsIComplete()) {
    KillProcess();
    co_return;
  }
  MainMainHUD::SetMainHudCondition(std::nullopt);
  Succeed();
}

eng::Task ScenarioPerkConnections::ActivateStep() {
  SmoothedHand hand;
  std::vector<std::string> builds;
  while (BuildsToActivate(builds)) {
    if (BuildingMarker* marker = FirstMarkerOfKind(BuildingMarker::ActualType::NeedActivation))
      hand.MoveTowards(marker->transform()->position(), eng::Time::deltaTime());
    co_await eng::NextFrame();
  }
  co_await SaveStep(1);
}

eng::Task ScenarioPerkConnections::AllianceStep() {
  SmoothedHand hand;
  std::vector<std::string> builds;
  while (BuildsToAlliance(builds)) {
    BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
    if (selected && std::ranges::find(builds, selected->GetBuildInstanceItemId(false)) != builds.end()) {
      PointAlongAlliancePath();
    } else if (AbstractWindow::ContainsType<MainMainHUD>()) {
      if (BuildingMarker* marker = FirstMarkerOfKind(BuildingMarker::ActualType::NoAlliance))
        hand.MoveTowards(marker->transform()->position(), eng::Time::deltaTime());
    }
    co_await eng::NextFrame();
  }
  co_await SaveStep(kLastStep);
}
