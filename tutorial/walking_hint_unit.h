#pragma once
// A hint tutorial that runs one walk, a frame task: it is busy while the walk runs, and a kill stops the walk
// and reports the failure. It saves nothing and may run again and again.
#include "engine/core/task.h"
#include "tutorial/tutorial_unit.h"

class WalkingHintUnit : public TutorialUnit {
 public:
  bool IsRunNow() override { return _walk.IsRunning(); }
  void StartTutorialProcess(Callback OnDone, Callback OnFailed) override;
  // With a walk running: stops it, calls the failure callback and forgets both callbacks.
  void KillProcess() override;

 protected:
  virtual eng::Task Walk() = 0;
  // The walk's own ends; each is its last statement before co_return.
  void Done();
  void Fail();

 private:
  eng::TaskHandle _walk;
};
