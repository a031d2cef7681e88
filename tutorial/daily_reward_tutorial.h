#pragma once
// Scenario 19, a placeholder: it is polled like every unit but never starts and never saves.
#include "tutorial/root_tutorial_unit.h"

class DailyRewardTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;

  int GetPriority() override { return IsIComplete() ? -1 : 999; }
  bool CanStart() override { return false; }
  void StartTutorialProcess(Callback, Callback) override {}
  int MyScenarioId() override { return 19; }
  int MyScenarioLastStep() override { return kLastStep; }
};
