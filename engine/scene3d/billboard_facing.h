#pragma once
// Turns its object every frame, after the updates, to look along the main camera's view direction
// with the camera's up as up.
#include "engine/core/component.h"

namespace eng {

class BillboardFacing : public Component {
 public:
  void LateUpdate() override;
};

}  // namespace eng
