/*
 * Leads the player from the city view to a raid marker and then through whichever raid screen
 * opens. MainProcess hands a failed flag by reference to AttackCase or DefendCase, which save step
 * 1 when they end well; the closing message and the last step depend on that. CheckIsAllOk runs
 * beside it and kills the run once a window outside its list opens.
 */
#include "tutorial/racket_tutorial.h"

#include <memory>

#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "screens/raid_attacker_main_hud.h"
#include "screens/raid_victim_main_hud.h"
#include "tutorial/camera_focus.h"
#include "tutorial/helper_controller.h"
#include "tutorial/overlay_cleanup.h"
#include "world/building_marker.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;
using Kind = BuildingMarker::ActualType;

bool RaidScreenOpen() { return RaidAttackerMainHUD::Instance || RaidVictimMainHUD::Instance; }

void TapOn(const eng::ui::Button* button) {
  HelperController::SetHandPosition(Extentions::TrueCenter(button), false, HelperController::Gesture::tap);
}
}  // namespace

bool RacketTutorial::CanStart() {
  // The marker found here is not kept; MainProcess searches again because the list can change
  // before the hand is placed.
  BuildingMarker* marker = nullptr;
  return !AbstractWindow::IsSomethingChangedInTime(kWindowCalmTime) && !IsIComplete() &&
         Permissions::HavePermission(PermissionType::Raids) && IsScenario3Complete() &&
         !AbstractWindow::ExtainsType<MainMainHUD>() && HaveDisputBuilding(marker);
}

void RacketTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(CheckIsAllOk());
}

void RacketTutorial::OnKillProcess() { HideTutorialOverlays(); }

bool RacketTutorial::HaveDisputBuilding(BuildingMarker*& result) {
  for (BuildingMarker* marker : BuildingMarker::AllMarkers) {
    if (marker->GetActualType() == Kind::RaidAttack || marker->GetActualType() == Kind::RaidDefend) {
      result = marker;
      return true;
    }
  }
  // Cleared on failure, so the caller is not left with a marker from an earlier search.
  result = nullptr;
  return false;
}

eng::Task RacketTutorial::MainProcess() {
  co_await CuratorMessage(eng::Localization::Get("tutorial_12_1_curator_value"), Curator::Type_1);
  while (!RaidScreenOpen()) {
    BuildingMarker* marker = nullptr;
    // The raid can end while the hand is pointing. The run is then killed with no step saved, so
    // the scenario can start again later.
    if (!HaveDisputBuilding(marker)) {
      KillProcess();
      co_return;
    }
    const eng::Vector3 position = marker->transform()->position();
    FocusCamera(position);
    HelperController::SetHandPosition(position, true, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  co_await CuratorMessage(eng::Localization::Get("tutorial_12_2_curator_value"), Curator::Type_2);
  // The player may have closed the raid screen during the message. Neither branch below runs in
  // that case, and this initial true leads to the kill.
  bool failed = !RaidScreenOpen();
  if (RaidAttackerMainHUD::Instance) {
    co_await AttackCase(failed);
  } else if (RaidVictimMainHUD::Instance) {
    co_await DefendCase(failed);
  }
  // The step is tested as well because a case can return without failing while the stored step
  // still reads 0.
  if (failed || GetStep() < 1) {
    KillProcess();
    co_return;
  }
  co_await CuratorMessage(eng::Localization::Get("tutorial_12_3_curator_value"), Curator::Type_1);
  co_await SaveStep(kLastStep);
  Succeed();
}

eng::Task RacketTutorial::AttackCase(bool& failed) {
  co_await CuratorMessage(eng::Localization::Get("tutorial_12_4_curator_value"), Curator::Type_2);
  eng::Handle<eng::ui::Button> attack(RaidAttackerMainHUD::Instance ? RaidAttackerMainHUD::Instance->GetAttackButton() : nullptr);
  if (!attack) {
    failed = true;
    co_return;
  }
  // A disabled button cannot be pressed, so the loop below could wait on it without end. A message
  // replaces the pointing, and the step counts as done.
  if (!attack->interactable()) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_12_5_curator_value"), Curator::Type_2);
    co_await SaveStep(1);
    co_return;
  }
  // Ends when the button object is gone, not on a click; the handle turns empty then.
  while (attack) {
    TapOn(attack.get());
    co_await eng::NextFrame();
  }
  while (RaidAttackerMainHUD::Instance) co_await eng::NextFrame();
  co_await SaveStep(1);
}

eng::Task RacketTutorial::DefendCase(bool& failed) {
  co_await eng::WaitForSeconds(0.5f);
  co_await CuratorMessage(eng::Localization::Get("tutorial_12_6_curator_value"), Curator::Type_2);
  eng::Handle<eng::ui::Button> repel(RaidVictimMainHUD::Instance ? RaidVictimMainHUD::Instance->GetRepulseButton() : nullptr);
  if (!repel) {
    failed = true;
    co_return;
  }
  // Shared with the listener, which stays on the button after this task ends or is stopped and may
  // still write to the flag.
  auto clicked = std::make_shared<bool>(false);
  repel->onClick.AddListener([clicked] { *clicked = true; });
  // The click is tested before the button's existence, so a press that also destroys the button
  // still counts as success.
  while (!*clicked) {
    if (!repel) {
      failed = true;
      co_return;
    }
    TapOn(repel.get());
    co_await eng::NextFrame();
  }
  co_await SaveStep(1);
}

// Unlike the watcher in QuestsTutorial, this one saves nothing before the kill, so the scenario
// stays open for another try.
eng::Task RacketTutorial::CheckIsAllOk() {
  co_await eng::WaitForSeconds(0.2f);
  while (!AbstractWindow::ExtainsType<MainMainHUD, TutorPopUpCurator, RaidAttackerMainHUD, RaidVictimMainHUD>())
    co_await eng::NextFrame();
  KillProcess();
}
