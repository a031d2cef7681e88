#pragma once
// A saved tutorial: it owns one scenario id of the tutorial progress list, saves each finished step there and
// waits for the server's answer. Its frame tasks are kept in a list; the unit is busy while the list holds any.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_gesture.h"
#include "tutorial/tutorial_unit.h"

namespace eng::ui {
class RectTransform;
}

class RootTutorialUnit : public TutorialUnit {
 public:
  static constexpr int64_t _minimalTimePassed = 30;  // seconds of server time
  // The setting that bounds every wait of a tutorial on a server reply, in seconds.
  static constexpr const char* kReplyTimeoutSetting = "tutorial.replyTimeout";
  static constexpr double kDefaultReplyTimeout = 10;

  bool IsRunNow() override { return !_tasks.empty(); }
  // Stops the tasks, runs the unit's clean-up, calls the failure callback and forgets both callbacks.
  void KillProcess() override;
  virtual void OnKillProcess() {}
  virtual void StopCoroutines();
  virtual int MyScenarioId() = 0;
  // A save of this step or a higher one marks the scenario completed.
  virtual int MyScenarioLastStep() = 0;

  // Ends once answered() holds, or when the reply timeout has passed (logged); answered is polled each frame.
  static eng::Task WaitForReply(std::function<bool()> answered, std::string what);

 protected:
  void AddCoroutine(eng::Task routine);
  // Ends the unit's main task by success: the task list is emptied and the success callback runs.
  void Succeed();
  bool IsIComplete();
  static bool IsScenarioComplete(int index);
  static bool IsScenario3Complete() { return IsScenarioComplete(3); }
  static bool TimeHasPassed();
  int GetStep();
  // Saves the step (completed from the last step on) and ends when the server has answered, the reply was
  // lost or the reply timeout has passed.
  eng::Task SaveStep(int step);
  void ResetSave();

  // Overlays; each task ends as its operation says.
  eng::Task BankMessage(std::string message);   // when no character dialog is open any more
  eng::Task MafiaMessage(std::string message);  // when no mafia dialog is open any more
  // Ends in the first frame without the curator pop-up (its OK button pressed).
  eng::Task CuratorMessage(std::string message, TutorPopUpCurator::CuratorType curatorType);
  eng::Task CuratorMessage(std::string message, eng::Vector3 offset, TutorPopUpCurator::CuratorType curatorType,
                           float backgroundAlpha, std::string buttonLabel);
  // The gesture pop-up stays open after these.
  eng::Task ShowGesture(std::string message);
  eng::Task ShowGesture(std::string message, TutorPopUpGesture::GestureType gestureType, eng::Vector3 gesturePosition);
  eng::Task HideGesture();
  // The mask stays open after this.
  eng::Task ShowMask(eng::ui::RectTransform* area, bool block, bool hideOnClick);
  eng::Task HideMask();

 private:
  eng::Task SaveStepProcess(int step, std::shared_ptr<bool> ended);
  std::vector<eng::TaskHandle> _tasks;  // in start order; emptied only by StopCoroutines
  bool _isIComplete = false;
};
