#pragma once
// The second onboarding scenario (id 1, two steps) in either of its two forms, which the scene chooses:
// the camera lesson or the go-home lesson. Both start once scenario 0 is completed.
#include "tutorial/root_tutorial_unit.h"

class ScenarioOne : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;

  int GetPriority() override { return IsIComplete() ? -1 : 99999; }
  bool CanStart() override { return !IsIComplete() && IsScenarioComplete(0); }
  int MyScenarioId() override { return 1; }
  int MyScenarioLastStep() override { return kLastStep; }

 protected:
  // Centres the camera rig on the world origin.
  static void CentreCamera();
};
