#pragma once
// Turns its object, after the updates, to look along the main camera's view direction with the camera's up
// as up; turned again only when the camera, the object or one above it has moved since.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {

class Camera;

class BillboardFacing : public Component {
 public:
  void LateUpdate() override;

 private:
  Handle<Camera> _camera;
  uint64_t _cameraStamp = 0;
  uint64_t _ownStamp = 0;
};

}  // namespace eng
