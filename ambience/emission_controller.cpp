/*
 * Keeps the list of enabled controllers and collects each one's renderers afresh whenever it is
 * enabled.
 */
#include "ambience/emission_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"

void EmissionController::OnEnable() {
  _meshRenderers.clear();
  for (eng::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) _meshRenderers.emplace_back(renderer);
  // The flag keeps a second enable without a disable from listing the controller twice.
  if (!std::exchange(_listed, true)) EmissionControllers.push_back(this);
}

void EmissionController::OnDisable() {
  std::erase(EmissionControllers, this);
  _listed = false;
}
