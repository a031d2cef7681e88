#pragma once
// Camera moves that the interface asks for; the camera rig installs its answer (CamMover). Without a rig in
// the scene a request is logged and the view stays where it is.
#include "engine/core/installable.h"
#include "engine/math/vector.h"

class CameraMoves : public eng::Installable<CameraMoves> {
 public:
  virtual ~CameraMoves() = default;

  // Flies the camera to the player's own street.
  virtual void GoToMyStreet();
  // Puts the rig's pivot onto a world point.
  virtual void MovePivotTo(eng::Vector3 point);
};
