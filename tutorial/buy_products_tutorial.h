#pragma once
// Scenario 11 (seven steps): on an own building whose first need a supplier of the region has stock for, it
// leads the player from the building to its need panel, the buy-products button and the purchase dialog's buy
// button. In hint mode it does the same without messages or saves, whenever the windows have been calm.
#include <functional>
#include <string>
#include <vector>

#include "tutorial/root_tutorial_unit.h"

class BuyProductsTutorial : public RootTutorialUnit {
 public:
  static constexpr int kLastStep = 7;
  static constexpr float kSearchPause = 1;  // seconds between two buildings of a search

  bool _tutorialMode = true;
  int _nonTutorialPriority = 10;
  float _nonTutorialCalmTime = 10;  // seconds the open windows must have stayed unchanged, in hint mode

  int GetPriority() override;
  bool CanStart() override;
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // A killed run takes its messages off the screen.
  void OnKillProcess() override;
  int MyScenarioId() override { return 11; }
  int MyScenarioLastStep() override { return kLastStep; }

  // No built point is selected, or the selected one carries a candidate.
  bool SelectedRightHouse() const;
  // Calls success when the building is a buying candidate, else ignore (either may be empty); a supplier query
  // refused, lost or not answered within the reply timeout finds nothing to buy.
  static eng::Task CheckBuild(std::string buildId, Callback success, Callback ignore);
  // Rebuilds the candidate list from the own buildings, one at a time.
  eng::Task SearchProcess();
  const std::vector<std::string>& BadBuilds() const { return _badBuilds; }
  bool IsSearching() const { return _searchProcess.IsRunning(); }

 private:
  eng::Task MainProcess();
  eng::Task WindowsWatcher();
  eng::Task CandidateRecheck();
  eng::Task IntroductionStep();
  eng::Task BuildingStep();
  eng::Task NeedsStep();
  eng::Task BuyProductsStep();
  eng::Task ExplainStep();
  eng::Task BuyStep();
  eng::Task ClosingStep(bool& finished);
  // Skips a step in tutorial mode once the saved step has reached it.
  bool Done(int step) { return _tutorialMode && GetStep() > step - 1; }
  eng::Task Save(int step);

  eng::TaskHandle _searchProcess;
  std::vector<std::string> _badBuilds;  // index 0 is the building the walkthrough uses
};
