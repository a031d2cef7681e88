#pragma once
// Scenario 17 (two steps): from level 4 on, points at the HUD's rating button until the rating board opens.
// Any other window completes it for good.
#include "tutorial/root_tutorial_unit.h"

class ForpesTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;

  int GetPriority() override { return IsIComplete() ? -1 : 9999; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  int MyScenarioId() override { return 17; }
  int MyScenarioLastStep() override { return kLastStep; }

 private:
  eng::Task MainProcess();
  eng::Task CheckIsAllGood();
};
