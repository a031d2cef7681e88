/*
 * Plays the four scenarios in sequence on one coroutine, each awaited to its end before the next
 * starts. A held flag, taken at the start and released after the last scenario, keeps a second
 * start out while the first is under way. Stopping does not release it. When the scenarios are
 * over, the soft tutorial is asked to start.
 */
#include "tutorial_scripted/main_tutorial_runner.h"

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "hud/main_main_hud.h"
#include "tutorial_scripted/script_steps.h"
#include "tutorial_scripted/scripted_scenario_one.h"
#include "tutorial_scripted/scripted_scenario_three.h"
#include "tutorial_scripted/scripted_scenario_two.h"
#include "tutorial_scripted/scripted_scenario_zero.h"
#include "tutorial_scripted/soft_tutorial_controller.h"

void MainTutorialRunner::OnEnable() {
  Instance = this;
  Install(this);
}

void MainTutorialRunner::OnDisable() {
  // A component enabled later may have taken these slots and must keep them.
  if (Instance.get() == this) Instance = nullptr;
  if (Installed() == this) Install(nullptr);
}

void MainTutorialRunner::CheckTutorAndStart() {
  if (_held) return;
  // Set before the start, because the task may run inside it and clears the flag at its end.
  _held = true;
  _tutorialing = StartCoroutine(Tutorialing());
}

void MainTutorialRunner::StopTutor() {
  StopRunner();
  if (SoftTutorialController* soft = SoftTutorialController::Instance.get()) soft->StopTutor();
}

void MainTutorialRunner::StopRunner() {
  // Stopping the runner stops the script it awaits, and that script's waits with it.
  if (_held) StopCoroutine(_tutorialing);
}

eng::Task MainTutorialRunner::Tutorialing() {
  if (LoginController::LoginResponse.data.signins.count >= kMinimalSigninsForSkip) {
    // Completed in advance, so scenarios one and three return at their first check.
    for (int id = 0; id <= 3; ++id) co_await ScriptSteps::Save(id, -1, true);
  } else {
    co_await eng::NextFrame();
  }
  co_await ScriptSteps::ShowMain("MainHUD");
  co_await Scenario_0();
  co_await Scenario_1();
  co_await Scenario_2();
  co_await Scenario_3();
  MainMainHUD::SetMainHudCondition(std::nullopt);
  IsDone = true;
  if (SoftTutorialController* soft = SoftTutorialController::Instance.get()) soft->CheckTutorAndStart();
  // Released last, so a start asked for during the hand-over is ignored.
  _held = false;
}

eng::Task MainTutorialRunner::Scenario_0() { return ScriptedScenarioZero::Run(); }
eng::Task MainTutorialRunner::Scenario_1() { return ScriptedScenarioOne::Run(); }
eng::Task MainTutorialRunner::Scenario_2() { return ScriptedScenarioTwo::Run(); }
eng::Task MainTutorialRunner::Scenario_3() { return ScriptedScenarioThree::Run(); }

eng::Task MainTutorialRunner::CuratorMessage(std::string message, eng::Vector3 offset) {
  const CuratorLook raised{.raise = offset.y};
  co_await ScriptSteps::Curator(std::move(message), ScriptSteps::Figure::Type_2, raised);
}
