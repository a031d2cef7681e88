#pragma once
// The pedestrians' driver: steps every pedestrian once a frame, in list order, while pedestrians are on.
#include "engine/core/component.h"

class HumanController : public eng::Component {
 public:
  void Update() override;
};
