#include "world/road_end_turns.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

namespace {
constexpr float kCheckDistance = 10;
}

void RoadEndTurns::CheckAll() {
  for (RoadEndTurns* ends : All) ends->Check();
}

void RoadEndTurns::Check() {
  for (const End& end : _ends) {
    if (!end.probe || !end.turn) continue;
    const eng::Ray down(end.probe->position(), eng::Vector3::down());
    end.turn->SetActive(!eng::Physics::Raycast(down, kCheckDistance, _checkLayers, eng::QueryTriggerInteraction::Ignore));
  }
}

void RoadEndTurns::OnEnable() {
  if (std::find(All.begin(), All.end(), this) == All.end()) All.push_back(this);
}

void RoadEndTurns::OnDisable() { std::erase(All, this); }
