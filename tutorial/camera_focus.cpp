/*
 * Sets the position in one step, without easing, so callers may repeat it each frame.
 */
#include "tutorial/camera_focus.h"

#include "engine/core/transform.h"
#include "world/cam_mover.h"

void FocusCamera(eng::Vector3 point) {
  if (CamMover::Instance && CamMover::Instance->GetOrigin()) CamMover::Instance->GetOrigin()->SetPosition(point);
}
