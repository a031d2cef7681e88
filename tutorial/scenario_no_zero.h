#pragma once
// The first onboarding scenario (id 0): the intro slides, then three curator messages each followed by a
// profile dialog (company name, team colour, profile picture). Each finished step is saved, so a player who
// leaves half-way goes on at the first step not saved yet. The premium shop is off while it runs.
#include "tutorial/root_tutorial_unit.h"

class ScenarioNoZero : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 5;

  int GetPriority() override { return IsIComplete() ? -1 : 99999; }
  bool CanStart() override { return !IsIComplete(); }
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;
  int MyScenarioId() override { return 0; }
  int MyScenarioLastStep() override { return kLastStep; }

 private:
  eng::Task MainProcess();
  eng::Task Intro();
  // A curator message, then the pop-up of that name, waiting until no window of that name is open.
  eng::Task MessageThenDialog(const char* messageKey, const char* windowName);
};
