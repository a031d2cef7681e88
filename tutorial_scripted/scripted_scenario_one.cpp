/*
 * Teaches moving and zooming the camera in a row of blocks, each guarded by the saved step and
 * ending with the save of a higher one. The guards read the saved step anew, so a finished block
 * lets the run fall into the next, and a later run enters at the first block not yet passed. The
 * HUD condition, outline and camera changes stand between the blocks, so a resumed run makes them
 * too. The last block marks the scenario completed, after which a run returns at once.
 */
#include "tutorial_scripted/scripted_scenario_one.h"

#include <vector>

#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/util/extentions.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "hud/main_main_hud.h"
#include "tutorial_scripted/script_steps.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/city_axes.h"
#include "world/street_point.h"

namespace {
using Figure = ScriptSteps::Figure;
using Gesture = ScriptSteps::Gesture;
constexpr int kId = ScriptedScenarioOne::kId;

int Saved() { return MainTutorialController::GetScenarioStep(kId); }

// The build points of the player's street slot; none without one.
std::vector<BuildPoint*> MyStreetPoints() {
  const std::string me = LoginController::GetUserId();
  for (StreetPoint* street : StreetPoint::StreetPoints)
    if (street && street->GetOwnerId() == me) return street->GetBuildPoints();
  return {};
}

eng::Vector3 PivotPosition() {
  const eng::Transform* origin = CamMover::Instance ? CamMover::Instance->GetOrigin() : nullptr;
  return origin ? origin->position() : eng::Vector3{0, 0, 0};
}

eng::Task Curator(const char* key, Figure figure) { return ScriptSteps::Curator(ScriptSteps::Text(key), figure); }

// Ends in the first frame after which the two axes have moved more than goal in all.
eng::Task MoveAbove(const char* first, const char* second, float goal) {
  // At one axis value of 1 and 0.02 seconds a frame the sum grows by 0.06, so a goal of 5 takes 84
  // frames.
  float sum = 0;
  do {
    sum += ScriptSteps::Movement(eng::Input::GetAxis(first), eng::Input::GetAxis(second), eng::Time::deltaTime());
    co_await eng::NextFrame();
  } while (sum <= goal);
}
}  // namespace

eng::Task ScriptedScenarioOne::Run() {
  if (MainTutorialController::GetScenarioCompleted(kId)) co_return;
  CityAxes::Declare();
  if (Saved() <= 0) {
    co_await Curator("tutorial_1_step_1_curator_value", Figure::Type_0);
    co_await ScriptSteps::Save(kId, 1);
  }
  if (Saved() <= 1) {
    co_await Curator("tutorial_1_step_2_curator_value", Figure::Type_0);
    co_await ScriptSteps::Save(kId, 2);
  }
  if (Saved() <= 2) {
    co_await Curator("tutorial_1_step_3_curator_value", Figure::Type_0);
    co_await ScriptSteps::Save(kId, 3);
  }
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild");
  // The outlines are hidden for the lesson; the loop after the zoom has each active point check
  // its own again.
  for (BuildPoint* point : MyStreetPoints())
    if (point) point->HideOutline();
  co_await eng::NextFrame();
  // The drag hint points at the world origin, so the camera's pivot is put there first.
  if (CamMover::Instance && CamMover::Instance->GetOrigin()) CamMover::Instance->GetOrigin()->SetPosition({0, 0, 0});
  // The step saved before this is 3, which passes the guard too; the numbers 4 to 7 are not saved
  // in this scenario.
  if (Saved() <= 7) {
    co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_1_step_8_text_value"), Gesture::Type_3,
                                      ScriptSteps::ScreenPoint({0, 0, 0}));
    co_await ScriptSteps::Save(kId, 8);
  }
  if (Saved() <= 8) {
    co_await MoveAbove(CityAxes::kTouchX, CityAxes::kTouchY, 5);
    co_await ScriptSteps::Save(kId, 9);
  }
  if (Saved() <= 9) {
    // Ends at once when a resumed run comes here with no hint open.
    co_await ScriptSteps::HideGesture();
    co_await ScriptSteps::Save(kId, 10);
  }
  if (Saved() <= 10) {
    co_await ScriptSteps::GestureHint(
        ScriptSteps::Text("tutorial_1_step_9_text_value") + "\n\n" + ScriptSteps::Text("tutorial_1_step_9b_text_value"),
        Gesture::Type_4, ScriptSteps::ScreenPoint(PivotPosition()));
    co_await MoveAbove(CityAxes::kPinch, CityAxes::kScrollWheel, 3);
    co_await ScriptSteps::HideGesture();
    co_await ScriptSteps::Save(kId, 11);
  }
  if (Saved() <= 11) {
    co_await Curator("tutorial_1_step_9_curator_value", Figure::Type_1);
    co_await ScriptSteps::Save(kId, 12);
  }
  MainMainHUD::SetMainHudCondition("Scenario_3_NoBuild");
  // Started on the points and not awaited; one frame passes below before the script goes on.
  for (BuildPoint* point : MyStreetPoints())
    if (point && point->isActiveAndEnabled()) point->StartCoroutine(point->CheckOutlineAfterFrame());
  co_await eng::NextFrame();
  if (Saved() <= 12) {
    co_await ScriptSteps::Save(kId, 12);
    co_await Curator("tutorial_1_step_9c_curator_value", Figure::Type_0);
    co_await ScriptSteps::Save(kId, 13);
  }
  if (Saved() <= 13) {
    MainMainHUD* hud = AbstractWindow::GetWindowByType<MainMainHUD>();
    eng::ui::Button* home = hud ? hud->GetHomeButton() : nullptr;
    const eng::Vector3 at = home ? Extentions::TrueCenter(home) : eng::Vector3{0, 0, 0};
    co_await ScriptSteps::GestureHint(ScriptSteps::Text("tutorial_1_step_9c_text_value"), Gesture::Type_0, at,
                                      ScriptSteps::RectOf(home));
    co_await ScriptSteps::Pressed(home);
    ScriptSteps::HideMaskIfOpen();
    co_await ScriptSteps::Save(kId, 14, true);
  }
  // Closes the home hint's gesture, which the last block leaves open.
  ScriptSteps::HideOverlays();
}
