#pragma once
// The scripted main tutorial: one scene component that plays scenarios 0 to 3 one after the other, each a
// script that saves its steps in the tutorial progress list, then hands over to the soft tutorial. Only a
// binding in the scene starts it; the skip-all button stops it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "tutorial/scripted_tutorials.h"

class MainTutorialRunner : public eng::Component, public ScriptedTutorials {
 public:
  static constexpr int kMinimalSigninsForSkip = 6;

  static inline eng::Handle<MainTutorialRunner> Instance;

  MainTutorialRunner() { _ticks = false; }
  void OnEnable() override;
  void OnDisable() override;

  // Starts the runner unless one is held (running, or stopped for good).
  void CheckTutorAndStart();
  // Stops the runner and the script it waits on; no later start runs again. Stops the soft tutorial too when
  // called as the skip-all button's.
  void StopTutor() override;
  void StopRunner();
  eng::Task Tutorialing();
  static eng::Task Scenario_0();
  static eng::Task Scenario_1();
  static eng::Task Scenario_2();
  static eng::Task Scenario_3();
  // One curator message with figure Type_2, raised by the offset; ends once the player has closed it.
  static eng::Task CuratorMessage(std::string message, eng::Vector3 offset = {0, 0, 0});

  // A runner is held and not stopped.
  bool IsRunning() const { return _held && _tutorialing.IsRunning(); }
  bool IsHeld() const { return _held; }
  bool IsDone = false;

 private:
  bool _held = false;
  eng::TaskHandle _tutorialing;
};
