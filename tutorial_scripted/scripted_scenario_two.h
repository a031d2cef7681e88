#pragma once
// The scripted first building (scenario 2): the build button, the ghost dragged, turned and bought, then a
// countdown to the cancellation of its construction, by the player or by the script.
#include "engine/core/task.h"

class ScriptedScenarioTwo {
 public:
  static constexpr int kId = 2;
  static eng::Task Run();
};
