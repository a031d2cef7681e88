#pragma once
// The scripted main and soft tutorials as the skip-all button sees them: a layer above installs them while
// they are in the scene; without them there is nothing to stop.
#include "engine/core/installable.h"

class ScriptedTutorials : public eng::Installable<ScriptedTutorials> {
 public:
  virtual ~ScriptedTutorials() = default;
  // Stops the running script and the soft tutorial for the rest of the scene.
  virtual void StopTutor() {}
};
