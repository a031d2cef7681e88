#pragma once
// Village decoration on ground that a street may grow over: it hides itself once a road lies under it,
// looking two frames after every building placement or removal in the city.
#include "engine/core/component.h"
#include "engine/core/task.h"

class VillageSegmentHider : public eng::Component {
 public:
  static constexpr const char* _roadTag = "Road";

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Task CheckAndHideAfterFrame();
  eng::TaskHandle _checkAndHideAfterFrame;
};
