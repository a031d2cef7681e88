/*
 * Runs three tasks together: one tells the story, one keeps the camera on the landmark and one
 * watches for windows that do not belong. The story task waits for the feature screen, plays its
 * messages, saves the step and reports success. The watcher instead kills the run, and the
 * overlays are then hidden. The derived classes supply the marker, the texts and the window lists.
 */
#include "tutorial/landmark_tutorial.h"

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "hud/main_main_hud.h"
#include "screens/bank_dialog.h"
#include "screens/bank_main_hud.h"
#include "screens/mafia_dialog.h"
#include "screens/mafia_main_hud.h"
#include "tutorial/camera_focus.h"
#include "tutorial/helper_controller.h"
#include "tutorial/overlay_cleanup.h"
#include "world/advanched_marker.h"

bool LandmarkTutorial::CanStart() {
  // The two window tests together mean that the main HUD is open and nothing else is. The calm
  // times hold the start back while account data or windows have changed recently.
  return Permissions::HavePermission(Permission()) && !LoginController::SomethingChangedInTime(3) && !IsIComplete() &&
         Landmark() && AbstractWindow::ContainsType<MainMainHUD>() && !AbstractWindow::ExtainsType<MainMainHUD>() &&
         !AbstractWindow::IsSomethingChangedInTime(WindowCalmTime()) && IsScenario3Complete();
}

void LandmarkTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(MoveCamProcess());
  AddCoroutine(CheckIsAllOk());
}

void LandmarkTutorial::OnKillProcess() { HideTutorialOverlays(); }

eng::Task LandmarkTutorial::MainProcess() {
  co_await Message(eng::Localization::Get(MessageBeforeScreen()));
  while (!FeatureScreenOpen()) {
    // The marker is looked up anew on each frame, so the hand is simply not placed while there is
    // none.
    if (AdvanchedMarker* landmark = Landmark())
      HelperController::SetHandPosition(landmark->transform()->position(), true, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  for (const std::string& key : MessagesOnScreen()) co_await Message(eng::Localization::Get(key));
  // The step is saved before success is reported, so whatever follows the success finds the save
  // already awaited.
  co_await SaveStep(kLastStep);
  Succeed();
}

eng::Task LandmarkTutorial::MoveCamProcess() {
  // The loop has no exit of its own and lasts until the task is stopped from outside.
  while (true) {
    if (AdvanchedMarker* landmark = Landmark()) FocusCamera(landmark->transform()->position());
    co_await eng::WaitForSeconds(kCamPeriod);
  }
}

eng::Task LandmarkTutorial::CheckIsAllOk() {
  // Windows that open and close again within the first 0.2 seconds do not end the run.
  co_await eng::WaitForSeconds(0.2f);
  while (!ForeignWindowOpen()) co_await eng::NextFrame();
  KillProcess();
}

AdvanchedMarker* MafiaTutorial::Landmark() const { return MafiaMarker::Instance.get(); }

bool MafiaTutorial::FeatureScreenOpen() const { return AbstractWindow::ContainsType<MafiaMainHUD>(); }

bool MafiaTutorial::ForeignWindowOpen() const {
  // Each window the run itself leads to must be listed here, or opening it would kill the run.
  return AbstractWindow::ExtainsType<MainMainHUD, TutorPopUpCurator, MafiaMainHUD, MafiaDialog>();
}

AdvanchedMarker* BankTutorial::Landmark() const { return BankMarker::Instance.get(); }

bool BankTutorial::FeatureScreenOpen() const { return AbstractWindow::ContainsType<BankMainHUD>(); }

bool BankTutorial::ForeignWindowOpen() const {
  return AbstractWindow::ExtainsType<MainMainHUD, TutorPopUpCurator, BankMainHUD, BankDialog>();
}
