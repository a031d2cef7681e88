#pragma once
// The soft tutorial's three scripts. Each saves step 1 first and then plays both of its parts, so an
// interrupted script starts again from its beginning.
#include "engine/core/task.h"

class SoftTutorialScripts {
 public:
  static eng::Task Scenario_4();
  static eng::Task Scenario_5();
  static eng::Task Scenario_6();
};
