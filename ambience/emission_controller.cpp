#include "ambience/emission_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"

void EmissionController::OnEnable() {
  _meshRenderers.clear();
  for (eng::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true)) _meshRenderers.emplace_back(renderer);
  if (std::find(EmissionControllers.begin(), EmissionControllers.end(), this) == EmissionControllers.end())
    EmissionControllers.push_back(this);
}

void EmissionController::OnDisable() { std::erase(EmissionControllers, this); }
