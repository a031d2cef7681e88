/*
 * Gives both camera requests a default answer that looks up the rig at call time, so a rig enabled
 * later is still found.
 */
#include "world/camera_hooks.h"

#include "engine/core/log.h"
#include "world/cam_mover.h"

std::function<void()> CameraHooks::GoToMyStreet = [] {
  if (CamMover::Instance)
    CamMover::Instance->GoToMyStreet();
  else
    eng::Log::Info("CamMover is not in the scene: the camera stays where it is");
};

std::function<void(eng::Vector3)> CameraHooks::MovePivotTo = [](eng::Vector3 point) {
  if (CamMover::Instance && CamMover::Instance->GetOrigin())
    CamMover::Instance->GetOrigin()->SetPosition(point);
  else
    eng::Log::Info("CamMover is not in the scene: the camera pivot stays where it is");
};
