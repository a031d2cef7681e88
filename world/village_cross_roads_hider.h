#pragma once
// Next to a junction of village roads: hides the junction's models when a road runs under its middle.
#include "engine/core/component.h"
#include "engine/core/task.h"

class CrossRoadController;

class VillageCrossRoadsHider : public eng::Component {
 public:
  // Starts the road test three frames on, unless one is waiting.
  void CheckAfterSomeFrames();

  void Start() override;

 private:
  eng::Task CheckingAfterSomeFrames();
  CrossRoadController* _crossRoadController = nullptr;
  eng::TaskHandle _checkingAfterSomeFrames;
};
