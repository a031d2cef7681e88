#include "tutorial/tutorial_skiper.h"

#include <vector>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/json/json_write.h"
#include "hud/main_main_hud.h"
#include "tutorial/scripted_tutorials.h"
#include "tutorial/tutorial_machine.h"

void TutorialSkiper::SkipTutor() {
  std::vector<MainTutorialController::TutorScenario> skipped;
  for (int id = 0; id < kSkippedScenarios; ++id) skipped.push_back({id, kSkippedStep, true, 0});
  // The running unit goes first, so that no step it would save later undoes the skip.
  if (TutorialMachine* machine = TutorialMachine::Instance.get()) machine->StopCurrentTutorial();
  ScriptedTutorials::Current().StopTutor();
  // Kept locally at once, so that no unit starts again before the reply has replaced the profile.
  std::vector<eng::json::RawValue> guide;
  for (const auto& scenario : skipped) guide.push_back({eng::json::ToJson(scenario)});
  LoginController::LoginResponse.data.guide = std::move(guide);
  MainTutorialController::ReplaceTutorScenarios(skipped, {});
  PopUpLayerController::HideAllPopUps();
  if (SecondLayerController::ActualWindow()) SecondLayerController::HideWindow();
  // The HUD leaves the locks an onboarding scenario put on it.
  MainMainHUD::SetMainHudCondition(std::nullopt);
  MainLayerController::ShowWindow("MainHUD");
}
