#pragma once
// Scenario 14 (two steps): while the player may open another street segment, points at the HUD's
// street-extension button until it is pressed, then closes with a message. Any other window completes it for
// good.
#include "tutorial/root_tutorial_unit.h"

class StreetLongerTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;

  int GetPriority() override { return IsIComplete() ? -1 : 999; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  int MyScenarioId() override { return 14; }
  int MyScenarioLastStep() override { return kLastStep; }

 private:
  eng::Task MainProcess();
  eng::Task CheckIsAllGood();
};
