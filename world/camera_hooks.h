#pragma once
// Camera moves that the interface asks for; the camera rig answers them. Without a rig in the scene a request
// is logged and the view stays where it is.
#include <functional>

class CameraHooks {
 public:
  // Flies the camera to the player's own street.
  static std::function<void()> GoToMyStreet;
};
