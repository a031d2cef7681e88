#include "world/camera_hooks.h"

#include "engine/core/log.h"

std::function<void()> CameraHooks::GoToMyStreet = [] {
  eng::Log::Info("CamMover is not in the scene yet: the camera stays where it is");
};
