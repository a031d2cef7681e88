#include "tutorial/scenario_one.h"

#include "engine/core/log.h"
#include "world/cam_mover.h"

void ScenarioOne::CentreCamera() {
  if (CamMover::Instance)
    CamMover::Instance->GoToPoint({0, 0, 0});
  else
    eng::Log::Warning("Tutorial: no camera rig to centre");
}
