#pragma once
// The scripted company set-up (scenario 0): the intro slides, then the name, colour and picture dialogs,
// each after a curator message; resumed by block from the saved step.
#include "engine/core/task.h"

class ScriptedScenarioZero {
 public:
  static constexpr int kId = 0;
  static eng::Task Run();
};
