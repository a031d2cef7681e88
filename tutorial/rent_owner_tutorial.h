#pragma once
// Scenario 9 (four steps), on the owner's land-rent screen: it points at the change-rent button and then at
// the price dialog's save button, and closes with a message once the price is saved.
#include <climits>

#include "tutorial/root_tutorial_unit.h"

namespace eng::ui {
class Button;
}

class RentOwnerTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 4;

  int GetPriority() override { return IsIComplete() ? -1 : INT_MAX; }
  // The rent screen or the price dialog is open, no step was saved in the last 30 s, the scenario is open and
  // onboarding scenario 3 completed.
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioId() override { return 9; }
  int MyScenarioLastStep() override { return kLastStep; }

 private:
  eng::Task MainProcess();
  // Points at the button until any window is shown or hidden; then saves step when it was clicked.
  eng::Task PressStep(eng::ui::Button* button, int step);
};
