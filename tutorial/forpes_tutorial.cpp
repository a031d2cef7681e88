/*
 * Guides the player to a HUD button with two coroutines. MainProcess waits out the level-up
 * window, shows one message and keeps the hand on the button until the leader board opens.
 * CheckIsAllGood ends the run as soon as a window outside its list appears.
 */
#include "tutorial/forpes_tutorial.h"

#include "core/util/permissions.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_leader_board.h"
#include "screens/pop_up_level_up.h"
#include "tutorial/hand_points.h"
#include "tutorial/helper_controller.h"

bool ForpesTutorial::CanStart() {
  return Permissions::HavePermission(PermissionType::Forpes) && !IsIComplete() && TimeHasPassed();
}

void ForpesTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(CheckIsAllGood());
  AddCoroutine(MainProcess());
}

eng::Task ForpesTutorial::MainProcess() {
  co_await SaveStep(1);
  co_await eng::WaitForSeconds(2);
  while (AbstractWindow::ContainsType<PopUpLevelUp>()) co_await eng::NextFrame();
  co_await CuratorMessage(eng::Localization::Get("tutorial_17_1_curator_value"), TutorPopUpCurator::CuratorType::Type_2);
  if (!MainMainHUD::Instance || !MainMainHUD::Instance->GetForpesButton()) {
    KillProcess();
    co_return;
  }
  // Measured once, so the hand does not follow the button if the layout shifts during the loop.
  const eng::Vector3 button = ScreenCenterOf(MainMainHUD::Instance->GetForpesButton()->gameObject());
  while (!AbstractWindow::ContainsType<PopUpLeaderBoard>()) {
    HelperController::SetHandPosition(button, false, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
  co_await SaveStep(kLastStep);
  Succeed();
}

eng::Task ForpesTutorial::CheckIsAllGood() {
  co_await eng::WaitFrames(2);
  while (!AbstractWindow::ExtainsType<TutorPopUpCurator, MainMainHUD, PopUpLevelUp, PopUpLeaderBoard>())
    co_await eng::NextFrame();
  // Saved before the kill so that an interrupted run counts as completed and is not offered again.
  co_await SaveStep(kLastStep);
  KillProcess();
}
