#include "tutorial/heat_maps_tutorial.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "hud/informations_maps_hud.h"
#include "tutorial/helper_controller.h"

namespace {
using Mode = InformationsMapsHUD::WindowMode;

// Every frame while the map is open in another mode, the hand on the map's button of that mode.
eng::Task PointAtMode(Mode mode, eng::ui::Button* (InformationsMapsHUD::*button)() const) {
  while (InformationsMapsHUD::Instance && InformationsMapsHUD::Instance->CurrentWindowMode() != mode) {
    if (eng::ui::Button* trigger = (InformationsMapsHUD::Instance.get()->*button)())
      HelperController::SetHandPosition(trigger->transform()->position(), false, HelperController::Gesture::tap);
    co_await eng::NextFrame();
  }
}

std::string Text(const char* key) { return eng::Localization::Get(key); }
}  // namespace

bool HeatMapsTutorial::CanStart() {
  return AbstractWindow::ContainsType<InformationsMapsHUD>() && TimeHasPassed() && !IsIComplete();
}

void HeatMapsTutorial::StartTutorialProcess(Callback, Callback) {
  AddCoroutine(MainProcess());
  AddCoroutine(CheckIsAllGood());
}

eng::Task HeatMapsTutorial::MainProcess() {
  constexpr auto kCurator = TutorPopUpCurator::CuratorType::Type_2;
  co_await CuratorMessage(Text("tutorial_13_1_curator_value"), kCurator);
  co_await SaveStep(1);
  co_await CuratorMessage(Text("tutorial_13_2_curator_value"), kCurator);
  co_await SaveStep(2);
  co_await PointAtMode(Mode::money, &InformationsMapsHUD::GetMoneyBalanceTriggerButton);
  co_await SaveStep(4);
  co_await CuratorMessage(Text("tutorial_13_3_curator_value"), kCurator);
  co_await SaveStep(5);
  co_await PointAtMode(Mode::perking, &InformationsMapsHUD::GetPerkPairingTriggerButton);
  co_await SaveStep(7);
  co_await CuratorMessage(Text("tutorial_13_4_curator_value"), kCurator);
  co_await SaveStep(kLastStep);
  Succeed();
}

eng::Task HeatMapsTutorial::CheckIsAllGood() {
  co_await eng::WaitFrames(2);
  while (!AbstractWindow::ExtainsType<TutorPopUpCurator, InformationsMapsHUD, TutorPopUpGesture>()) co_await eng::NextFrame();
  // The map's closing also ends the main process's hand step, whose save goes first: the last step is the last
  // save, and the scenario stays completed.
  co_await eng::NextFrame();
  co_await SaveStep(kLastStep);
  KillProcess();
}
