#pragma once
// Points at the first building marker of the goal kind (by default the level marker) until it changes; it
// waits 20 s between its own starts and for the open windows to stay unchanged for _calmTime.
#include "core/ui/abstract_window.h"
#include "tutorial/marker_hint_tutorial.h"

class BuildMarkerSimpleTutorial : public MarkerHintTutorial {
 public:
  float _calmTime = 10;  // seconds
  BuildingMarker::ActualType _goalMarkerType = BuildingMarker::ActualType::Level;

  bool CanStart() override {
    return TimeBetweenSelfCall() && !AbstractWindow::IsSomethingChangedInTime(_calmTime) && MarkerHintTutorial::CanStart();
  }

 protected:
  BuildingMarker::ActualType GoalKind() const override { return _goalMarkerType; }
};
