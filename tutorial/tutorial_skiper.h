#pragma once
// The skip-all-tutorials button's target: every tutorial scenario is written completed on the server and
// everything a tutorial shows goes away.
#include "engine/core/component.h"

class TutorialSkiper : public eng::Component {
 public:
  static constexpr int kSkippedScenarios = 20;  // ids 0 to 19
  static constexpr int kSkippedStep = 100;

  TutorialSkiper() { _ticks = false; }
  void SkipTutor();
};
