#pragma once
// The village decorations' look, on the city: one task for all of them, started again on every building
// change, as each decoration's own task would be. It looks under every decoration that was enabled at the
// last change and is still, in the order they were enabled.
#include "engine/core/component.h"
#include "engine/core/task.h"

class VillageSegmentLooks : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Task LookAfterFrames();
  eng::TaskHandle _look;
};
