#pragma once
// A hint that points at the first building marker of one kind until that marker changes kind (the player acted
// on it: done) or any window opens or closes (failed).
#include "tutorial/walking_hint_unit.h"
#include "world/building_marker.h"

class MarkerHintTutorial : public WalkingHintUnit {
 public:
  static constexpr float kHandHeight = 5;  // world units above the marker

  int _priority = 10;

  int GetPriority() override { return _priority; }
  // The main HUD alone and some marker of the goal kind.
  bool CanStart() override;

 protected:
  virtual BuildingMarker::ActualType GoalKind() const = 0;
  eng::Task Walk() override;
};
