#pragma once
// Camera moves that the interface asks for. The camera rig answers them once it is built into the scene;
// until then a request is logged and the view stays where it is.
#include <functional>

class CameraHooks {
 public:
  // Flies the camera to the player's own street.
  static std::function<void()> GoToMyStreet;
};
