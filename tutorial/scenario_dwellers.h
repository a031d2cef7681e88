#pragma once
// Scenario 4 (three steps), the last of the onboarding: on an own building that lacks a supplier but could have
// one it frames the building panel's leavers and products areas under curator messages, leads the player
// through the need panel and the create-alliance dialog to his first alliance, and closes over the products
// area. Any window outside the building's panels ends it.
#include <functional>
#include <string>
#include <vector>

#include "tutorial/root_tutorial_unit.h"

class BuildingMarker;

class ScenarioDwellers : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 3;
  static constexpr float kSearchPause = 0.3f;     // seconds between two connection queries
  static constexpr float kSupplierWait = 2;       // seconds the record may take to show a new alliance

  int GetPriority() override { return IsIComplete() ? -1 : 99999; }
  bool CanStart() override { return !IsIComplete() && IsScenario3Complete() && TimeBetweenSelfCall(); }
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  void OnKillProcess() override;
  int MyScenarioId() override { return 4; }
  int MyScenarioLastStep() override { return kLastStep; }

  // The selected building's record in the region map has no supplier for its first need.
  static bool NoAlliance();
  static BuildingMarker* GetNoAllianceMarker(const std::vector<std::string>& buildsToAlliance);
  // Own buildings without a supplier for their first need for which the server lists a possible one, asked
  // one at a time; a query refused, lost, unreadable or not answered within the reply timeout lists nothing.
  eng::Task FindNoAllianceBuildsWithVariants(std::function<void(std::vector<std::string>)> resultBuilds);
  // Ends once the selected building's record shows a supplier, or after kSupplierWait seconds of game time.
  static eng::Task WaitForSupplier();

 private:
  eng::Task MainProcess();
  eng::Task Watcher();
  eng::Task PointAtCandidate(const std::vector<std::string>& candidates, bool& failed);
  eng::Task BuildingPanelStep(bool& failed);
  eng::Task NeedPanelStep(bool& failed);
  eng::Task ClosingStep();
};
