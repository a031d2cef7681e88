#pragma once
// The scene's team colours: the palette of 15 street colours, the band template and the border materials,
// on the one TeamColorController of the city.
#include "engine/core/transform.h"

class TeamColorController;

class TeamColorAuthoring {
 public:
  // The controller object "TeamColors" under parent.
  static TeamColorController* Build(eng::Transform* parent);
};
