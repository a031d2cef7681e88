#include "tutorial/scenario_cam_movement.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene3d/camera.h"
#include "engine/text/localization.h"
#include "hud/main_main_hud.h"
#include "world/cam_mover.h"
#include "world/city_axes.h"

namespace {
using Gesture = TutorPopUpGesture::GestureType;

// The rig's origin as the first camera sees it.
eng::Vector3 RigOriginOnScreen() {
  const eng::Transform* origin = CamMover::Instance ? CamMover::Instance->GetOrigin() : nullptr;
  const auto cameras = eng::Camera::allCameras();
  if (!origin || cameras.empty()) return {0, 0, 0};
  return cameras.front()->WorldToScreenPoint(origin->position());
}
}  // namespace

void ScenarioCamMovement::StartTutorialProcess(Callback, Callback) {
  MainMainHUD::SetMainHudCondition("Scenario_0");
  CityAxes::Declare();
  AddCoroutine(MainProcess());
}

void ScenarioCamMovement::OnKillProcess() { MainMainHUD::SetMainHudCondition(std::nullopt); }

eng::Task ScenarioCamMovement::MainProcess() {
  CentreCamera();
  if (GetStep() < 1) {
    co_await InputStep(eng::Localization::Get("tutorial_1_step_8_text_value"), Gesture::Type_3, CityAxes::kTouchX,
                       CityAxes::kTouchY, kMoveGoal);
    co_await SaveStep(1);
  }
  if (GetStep() < 2) {
    co_await InputStep(eng::Localization::Get("tutorial_1_step_9_text_value") + "\n\n" +
                           eng::Localization::Get("tutorial_1_step_9b_text_value"),
                       Gesture::Type_4, CityAxes::kPinch, CityAxes::kScrollWheel, kZoomGoal);
    co_await SaveStep(2);
  }
  if (GetStep() < kLastStep) {
    KillProcess();
    co_return;
  }
  Succeed();
}

eng::Task ScenarioCamMovement::InputStep(std::string message, TutorPopUpGesture::GestureType gesture,
                                         const char* firstAxis, const char* secondAxis, float goal) {
  co_await ShowGesture(std::move(message), gesture, RigOriginOnScreen());
  float sum = 0;
  while (true) {
    const float dt = eng::Time::deltaTime();
    sum += std::abs(eng::Input::GetAxis(firstAxis)) * 3 * dt + std::abs(eng::Input::GetAxis(secondAxis)) * 3 * dt;
    if (sum > goal) break;
    co_await eng::NextFrame();
  }
  co_await HideGesture();
}
