#pragma once
// The scripted tutorial buildings (scenario 3): created by the script, activated, one panel explained with a
// price and an alliance, two links, and the demolition of one of them.
#include "engine/core/task.h"

class ScriptedScenarioThree {
 public:
  static constexpr int kId = 3;
  // The tutorial building the player demolishes at the end: entry 1 of the store's tutorial list.
  static constexpr const char* kDemolishedType = "84e8de62-381f-4335-82e3-311ff3a31f56";
  static eng::Task Run();
};
