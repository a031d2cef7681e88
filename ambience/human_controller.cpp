#include "ambience/human_controller.h"

#include "ambience/graph_controller.h"
#include "ambience/human.h"
#include "engine/core/time.h"

void HumanController::Update() {
  if (!GraphController::Humans) return;
  const float dt = eng::Time::deltaTime();
  // By index: a step may destroy a pedestrian, which leaves the list.
  for (size_t i = 0; i < Human::Humans.size(); ++i) Human::Humans[i]->OnUpdate(dt);
}
