/*
 * Points a hand at the HUD's street-extension button until it is clicked, then shows a closing
 * message and marks the scenario complete. MainProcess does this while CheckIsAllGood watches the
 * open windows beside it and completes the scenario early if an unexpected one appears.
 */
#include "tutorial/street_longer_tutorial.h"

#include <memory>

#include "core/util/permissions.h"
#include "engine/core/transform.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_level_up.h"
#include "tutorial/helper_controller.h"

bool StreetLongerTutorial::CanStart() {
  return TimeHasPassed() && Permissions::HavePermission(PermissionType::RoadButton) && !IsIComplete() &&
         !AbstractWindow::ExtainsType<MainMainHUD, PopUpLevelUp>() && AbstractWindow::ContainsType<MainMainHUD>();
}

void StreetLongerTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(CheckIsAllGood());
}

eng::Task StreetLongerTutorial::MainProcess() {
  if (MainMainHUD::Instance) {
    eng::Handle<eng::ui::Button> button(MainMainHUD::Instance->GetStreetLongerButton());
    // The flag is shared with the listener, which stays on the button and may still fire after
    // this coroutine has ended; a plain local would then dangle.
    auto clicked = std::make_shared<bool>(false);
    if (button) button->onClick.AddListener([clicked] { *clicked = true; });
    co_await SaveStep(1);
    // If the button is missing or destroyed, the loop ends as if it had been clicked and the
    // message follows.
    while (button && !*clicked) {
      HelperController::SetHandPosition(button->transform()->position(), false, HelperController::Gesture::tap);
      co_await eng::NextFrame();
    }
  }
  co_await CuratorMessage(eng::Localization::Get("tutorial_14_1_curator_value"), TutorPopUpCurator::CuratorType::Type_2);
  co_await SaveStep(kLastStep);
  Succeed();
}

// The curator box is among the accepted windows because MainProcess opens it itself for the
// closing message.
eng::Task StreetLongerTutorial::CheckIsAllGood() {
  co_await eng::WaitFrames(2);
  while (!AbstractWindow::ExtainsType<TutorPopUpCurator, MainMainHUD, PopUpLevelUp>()) co_await eng::NextFrame();
  co_await SaveStep(kLastStep);
  KillProcess();
}
