/*
 * Leads the player to collect a waiting building reward by holding a tapping hand on that
 * building's marker. CanStart only looks for some pending reward; Walk then picks one building
 * through FirstTarget and keeps to its id. The own-buildings list is read again on each frame, so
 * taking the reward ends the loop by itself.
 */
#include "tutorial/build_upgrade_tutorial.h"

#include "core/ui/abstract_window.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_menu_ui.h"
#include "screens/second_expanded_player_info.h"
#include "tutorial/helper_controller.h"
#include "tutorial/second_quest_ui.h"
#include "world/build_point.h"
#include "world/building_marker.h"

namespace {
// Looks the building up by id on each call, so a record that has left the list counts as no
// reward, just like a collected one.
bool RewardPending(const std::string& id) {
  const BuildsController::Build* record = BuildsController::OnlyMyBuilds.Find(id);
  return record && record->reward.has_value();
}

// The first own building with a pending reward whose construction is over and which is not being demolished.
std::string FirstTarget() {
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (record.reward && !record.IsUnderConstruction() && !record.IsBeingDestroyed()) return id;
  return {};
}
}  // namespace

bool BuildUpgradeTutorial::CanStart() {
  if (!MainMainHUD::Instance || AbstractWindow::CurrentWindowsCount() > 1 || BuildingMarker::AllMarkers.empty())
    return false;
  for (const auto& [id, record] : BuildsController::OnlyMyBuilds)
    if (record.reward) return true;
  return false;
}

eng::Task BuildUpgradeTutorial::Walk() {
  co_await eng::NextFrame();
  const std::string target = FirstTarget();
  BuildPoint* point = target.empty() ? nullptr : BuildPoint::GetBuildPointByBuildInstanceId(target);
  eng::Handle<BuildingMarker> marker(point ? point->GetBuildingMarker() : nullptr);
  if (!marker) {
    Fail();
    co_return;
  }
  // The snapshot is taken once, before the loop; a window opened or closed later makes the
  // comparison differ and fails the run before the tests below can end it as done.
  const AbstractWindow::WindowsCondition windows = AbstractWindow::CurrentCondition();
  while (RewardPending(target)) {
    if (!(AbstractWindow::CurrentCondition() == windows)) {
      Fail();
      co_return;
    }
    if (!marker || !MainMainHUD::Instance ||
        AbstractWindow::ContainsType<PopUpMenuUI>() || AbstractWindow::ContainsType<SecondExpandedPlayerInfo>() ||
        AbstractWindow::ContainsType<SecondQuestUI>())
      break;
    HelperController::SetHandPosition(marker->transform()->position(), true, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  Done();
}
