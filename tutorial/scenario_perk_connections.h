#pragma once
// Scenario 3 (two steps, no texts): the pointer hand leads the player to every building marker that asks for
// activation, then along marker, building panel, needs area, supplier row and create-alliance button until
// every own building has a supplier for its first need.
#include <string>
#include <vector>

#include "tutorial/root_tutorial_unit.h"

class ScenarioPerkConnections : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 2;

  int GetPriority() override { return IsIComplete() ? -1 : 99999; }
  bool CanStart() override { return !IsIComplete() && IsScenarioComplete(2); }
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;
  int MyScenarioId() override { return 3; }
  int MyScenarioLastStep() override { return kLastStep; }

  // Own buildings not started yet.
  static bool BuildsToActivate(std::vector<std::string>& result);
  // Own buildings whose first need has no supplier.
  static bool BuildsToAlliance(std::vector<std::string>& result);

 private:
  eng::Task MainProcess();
  eng::Task ActivateStep();
  eng::Task AllianceStep();
};
