#pragma once
// One tutorial of the scene, placed below the tutorial machine, which asks it whether it can start and runs
// one unit at a time. A unit derived directly from this class saves nothing (a hint tutorial).
#include <limits>
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/component.h"

class TutorialUnit : public eng::Component {
 public:
  static constexpr float _timeBetweenSelfCall = 20;  // seconds of game time

  // Names the unit in the machine's logs and for a start by name.
  std::string TutorialName = "kek";

  TutorialUnit() { _ticks = false; }

  // Higher runs first.
  virtual int GetPriority() = 0;
  virtual bool CanStart() = 0;
  // The unit is busy.
  virtual bool IsRunNow() = 0;
  virtual void StartTutorialProcess(Callback OnDone, Callback OnFailed) = 0;
  // Ends the unit's work at once.
  virtual void KillProcess() = 0;

  // The machine's start without the machine.
  void StartTutorial(Callback OnDone, Callback OnFailed);
  // The unit was last started more than 20 s of game time ago, or never.
  bool TimeBetweenSelfCall() const;

 protected:
  friend class TutorialMachine;
  // Kills what is left of an earlier run, notes the start and stores the callbacks.
  void PrepareStart(Callback OnDone, Callback OnFailed);

  float _lastCallTime = std::numeric_limits<float>::lowest();
  Callback _onDone, _onFailed;
};
