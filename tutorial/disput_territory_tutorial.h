#pragma once
// Scenario 8 (three steps), on the city view while the player has a build point in a free disputed cell: it
// hides the main HUD, highlights those cells and explains them in three messages.
#include <climits>
#include <vector>

#include "engine/math/vector.h"
#include "tutorial/root_tutorial_unit.h"

class DisputTerritoryTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 3;
  static constexpr const char* kHighlightEffect = "BuildPointMask";

  int GetPriority() override { return IsIComplete() ? -1 : INT_MAX; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioId() override { return 8; }
  int MyScenarioLastStep() override { return kLastStep; }

  // The free disputed cells where the player has a build point.
  static std::vector<eng::Vector3> MyDisputedCells();

 private:
  eng::Task MainProcess();
  eng::Task MoveCam();
  eng::Task CheckIsAllGood();
  // Kills the run, bringing the main HUD back when it is not open.
  void Abort();
};
