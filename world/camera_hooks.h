#pragma once
// Camera moves that the interface asks for; the camera rig answers them. Without a rig in the scene a request
// is logged and the view stays where it is.
#include <functional>

#include "engine/math/vector.h"

class CameraHooks {
 public:
  // Flies the camera to the player's own street.
  static std::function<void()> GoToMyStreet;
  // Puts the rig's pivot onto a world point.
  static std::function<void(eng::Vector3)> MovePivotTo;
};
