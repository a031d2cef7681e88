#include "tutorial/scenario_go_home.h"

#include <memory>

#include "core/util/permissions.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "tutorial/hand_points.h"

void ScenarioGoHome::StartTutorialProcess(Callback, Callback) {
  MainMainHUD::SetMainHudCondition("Scenario_0");
  Permissions::SetPermission(PermissionType::PremiumShop, false);
  AddCoroutine(MainProcess());
}

void ScenarioGoHome::OnKillProcess() {
  MainMainHUD::SetMainHudCondition(std::nullopt);
  Permissions::SetPermission(PermissionType::PremiumShop, true);
}

eng::Task ScenarioGoHome::MainProcess() {
  CentreCamera();
  co_await CuratorMessage(eng::Localization::Get("tutorial_1_step_9c_curator_value"), {0, 110, 0},
                          TutorPopUpCurator::CuratorType::Type_2, 0.5f, "");
  co_await SaveStep(1);
  // Only a press after the message counts: the handler goes on now, and stays as long as this HUD window.
  auto clicked = std::make_shared<bool>(false);
  MainMainHUD::SetMainHudCondition("Scenario_1");
  if (MainMainHUD::Instance && MainMainHUD::Instance->GetHomeButton())
    MainMainHUD::Instance->GetHomeButton()->onClick.AddListener([clicked] { *clicked = true; });
  while (true) {
    if (*clicked) {
      co_await SaveStep(2);
      break;
    }
    if (!AbstractWindow::ContainsType<MainMainHUD>() || !MainMainHUD::Instance) break;
    if (eng::ui::Button* home = MainMainHUD::Instance->GetHomeButton()) PointHandAt(home->gameObject());
    co_await eng::NextFrame();
  }
  if (!IsIComplete()) {
    KillProcess();
    co_return;
  }
  Succeed();
}
