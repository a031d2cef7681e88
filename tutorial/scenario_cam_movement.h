#pragma once
// Scenario 1 as the camera lesson: a drag hint until the player has moved the map enough, then a zoom hint
// until he has pinched or wheeled enough; each finished by real input and saved.
#include "tutorial/scenario_one.h"

class ScenarioCamMovement : public ScenarioOne {
 public:
  // The input sums that finish each step.
  static constexpr float kMoveGoal = 5, kZoomGoal = 3;

  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;

 private:
  eng::Task MainProcess();
  // The gesture hint at the camera rig's origin, then input summed each frame (|axis| x 3 x frame time over
  // the two axes) until it exceeds goal, then the hint hidden.
  eng::Task InputStep(std::string message, TutorPopUpGesture::GestureType gesture, const char* firstAxis,
                      const char* secondAxis, float goal);
};
