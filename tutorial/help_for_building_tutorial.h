#pragma once
// The hint of a building quest's help button, started only by name: the hand goes from the main HUD's build
// button to the store's buy button of the goal type, which it puts first. It always ends as failed: when the
// store closes, when the player cannot afford the goal, or when another window opens.
#include <optional>
#include <string>

#include "engine/core/task.h"
#include "tutorial/tutorial_unit.h"

class HelpForBuildingTutorial : public TutorialUnit {
 public:
  // The catalogue type the hint leads to; kept until set again. Without one, the store's first card.
  std::optional<std::string> _goalBuildId;

  void SetGoalBuild(std::string goalBuildId) { _goalBuildId = std::move(goalBuildId); }

  int GetPriority() override { return 0; }
  bool CanStart() override { return false; }
  bool IsRunNow() override { return _mainTask.IsRunning() || _watchTask.IsRunning(); }
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // Stops both tasks, calls the failure callback and forgets both callbacks.
  void KillProcess() override;

  // The goal type's price; without a goal the cheapest type's; 0 when the catalogue has neither.
  int64_t Cost() const;

 private:
  eng::Task MainTask();
  eng::Task WatchTask();

  eng::TaskHandle _mainTask, _watchTask;
};
