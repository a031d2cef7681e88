#pragma once
// Scenario 13 (saved steps 1, 2, 4, 5, 7 and 8): inside the information map, leads through its money mode and
// then its alliance mode. Closing the map while the hand points at a mode button counts as choosing it; any
// window other than the map and the tutorial's pop-ups completes it for good.
#include "tutorial/root_tutorial_unit.h"

class HeatMapsTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 8;

  int GetPriority() override { return IsIComplete() ? -1 : 999; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  int MyScenarioId() override { return 13; }
  int MyScenarioLastStep() override { return kLastStep; }

 private:
  eng::Task MainProcess();
  eng::Task CheckIsAllGood();
};
