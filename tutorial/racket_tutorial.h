#pragma once
// Scenario 12 (two steps), from the bare city view: it points at the first building whose marker shows a
// raid, then explains the raid attacker screen (the attack button) or the raid victim screen (the button that
// repels the last raids).
#include "tutorial/root_tutorial_unit.h"

class BuildingMarker;

class RacketTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;
  static constexpr float kWindowCalmTime = 5;  // seconds without a window shown or hidden before a start

  int GetPriority() override { return IsIComplete() ? -1 : 999; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioId() override { return 12; }
  int MyScenarioLastStep() override { return kLastStep; }

  // The first marker, in list order, of a raid on an own building or of a building the player can raid.
  static bool HaveDisputBuilding(BuildingMarker*& result);

 private:
  eng::Task MainProcess();
  // Each sets failed when the run is to be killed.
  eng::Task AttackCase(bool& failed);
  eng::Task DefendCase(bool& failed);
  eng::Task CheckIsAllOk();
};
