#pragma once
// The scripted camera lesson (scenario 1): three curator messages, a drag, a zoom and the way home.
#include "engine/core/task.h"

class ScriptedScenarioOne {
 public:
  static constexpr int kId = 1;
  static eng::Task Run();
};
