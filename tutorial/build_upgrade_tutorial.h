#pragma once
// Points at the marker of the player's first finished building that holds a pending reward until the reward
// is taken (done); any window opening or closing ends it as failed.
#include <string>

#include "tutorial/walking_hint_unit.h"

class BuildUpgradeTutorial : public WalkingHintUnit {
 public:
  int _priority = 10;

  int GetPriority() override { return _priority; }
  // The main HUD alone, markers on the map and some own building with a pending reward.
  bool CanStart() override;

 protected:
  eng::Task Walk() override;
};
