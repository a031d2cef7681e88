#pragma once
// Scenario 1 as the go-home lesson: a curator message, then the pointer hand on the main HUD's go-home button
// until the player presses it. The premium shop is off while it runs.
#include "tutorial/scenario_one.h"

class ScenarioGoHome : public ScenarioOne {
 public:
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;

 private:
  eng::Task MainProcess();
};
