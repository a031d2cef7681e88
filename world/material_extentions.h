#pragma once
// Material helpers of the city.
#include "engine/scene3d/material.h"

class MaterialExtentions {
 public:
  // A new material with the same shading program and copied properties, under the same name; none for none.
  static eng::MaterialPtr CreateCopy(const eng::MaterialPtr& material);
};
