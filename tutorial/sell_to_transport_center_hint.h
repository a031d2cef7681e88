#pragma once
// Points at the first full-warehouse marker, the cue for selling surplus to the transport centre, until it
// changes.
#include "tutorial/marker_hint_tutorial.h"

class SellToTransportCenterTutorial : public MarkerHintTutorial {
 protected:
  BuildingMarker::ActualType GoalKind() const override { return BuildingMarker::ActualType::FullProducts; }
};
