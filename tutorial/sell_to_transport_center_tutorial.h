#pragma once
// Scenario 10 (three steps), on the city view while an own building's warehouse is full: it explains selling
// surplus to the transport centre and points at the full-warehouse marker until the goods are sold.
#include <climits>

#include "tutorial/root_tutorial_unit.h"

class BuildingMarker;

class SellToTransportCenter_Tutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 3;
  static constexpr float kWindowCalmTime = 3;  // seconds without a window shown or hidden before a start

  int GetPriority() override { return IsIComplete() ? -1 : INT_MAX; }
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioId() override { return 10; }
  int MyScenarioLastStep() override { return kLastStep; }

  // The first marker of a full warehouse.
  static BuildingMarker* GetFullStore();

 private:
  eng::Task MainProcess();
  eng::Task MoveCam();
  eng::Task CheckIsAllGood();
  // Kills the run, bringing the main HUD back when no main-layer window is left.
  void Abort();
};
