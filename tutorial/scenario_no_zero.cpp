#include "tutorial/scenario_no_zero.h"

#include "core/ui/abstract_window.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/permissions.h"
#include "engine/text/localization.h"
#include "hud/main_main_hud.h"
#include "tutorial/pop_up_intro.h"

namespace {
using Curator = TutorPopUpCurator::CuratorType;
}  // namespace

void ScenarioNoZero::StartTutorialProcess(Callback, Callback) {
  Permissions::SetPermission(PermissionType::PremiumShop, false);
  AddCoroutine(MainProcess());
}

void ScenarioNoZero::OnKillProcess() { Permissions::SetPermission(PermissionType::PremiumShop, true); }

eng::Task ScenarioNoZero::MainProcess() {
  MainMainHUD::SetMainHudCondition("Scenario_0");
  if (GetStep() < 1) {
    co_await Intro();
    co_await SaveStep(1);
  }
  if (GetStep() < 2) {
    co_await CuratorMessage(eng::Localization::Get("tutorial_0_step_1_curator_value"), Curator::Type_0);
    co_await SaveStep(2);
  }
  if (GetStep() < 3) {
    co_await MessageThenDialog("tutorial_0_step_2_curator_value", "ChangeNamePopUp");
    co_await SaveStep(3);
  }
  if (GetStep() < 4) {
    co_await MessageThenDialog("tutorial_0_step_3_curator_value", "ColorPickingDialog");
    co_await SaveStep(4);
  }
  if (GetStep() < 5) {
    co_await MessageThenDialog("tutorial_0_step_4_curator_value", "ProfilePicChangeDialog");
    co_await SaveStep(5);
  }
  if (GetStep() < kLastStep) {
    KillProcess();
    co_return;
  }
  // The shop comes back however the scenario ends.
  Permissions::SetPermission(PermissionType::PremiumShop, true);
  // No later scenario takes the HUD over yet: its buttons open again.
  MainMainHUD::SetMainHudCondition(std::nullopt);
  Succeed();
}

eng::Task ScenarioNoZero::Intro() {
  PopUpLayerController::ShowWindow(PopUpIntro::kWindowName);
  eng::WaitWhile shown([] { return static_cast<bool>(PopUpIntro::Instance); });
  co_await shown;
}

eng::Task ScenarioNoZero::MessageThenDialog(const char* messageKey, const char* windowName) {
  co_await CuratorMessage(eng::Localization::Get(messageKey), Curator::Type_0);
  PopUpLayerController::ShowWindow(windowName);
  const std::string name = windowName;
  while (AbstractWindow::ContainsName(name)) co_await eng::NextFrame();
}
