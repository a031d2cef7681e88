/*
 * Base answers used when no enabled rig can respond: they log and move nothing.
 */
#include "world/camera_moves.h"

#include "engine/core/log.h"

void CameraMoves::GoToMyStreet() { eng::Log::Info("CamMover is not in the scene: the camera stays where it is"); }

void CameraMoves::MovePivotTo(eng::Vector3) {
  eng::Log::Info("CamMover is not in the scene: the camera pivot stays where it is");
}
