#pragma once
// A place pedestrians walk to; the enabled markers are listed in AllPoints.
#include <vector>

#include "engine/core/component.h"

class HumanDestinationPoint : public eng::Component {
 public:
  HumanDestinationPoint() { _ticks = false; }
  static inline std::vector<HumanDestinationPoint*> AllPoints;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _listed = false;  // in AllPoints
};
