/*
 * Casts a ray down from each end's probe and shows the end's turn when the ray hits nothing.
 * CheckAll runs Check on the segments listed in All, which OnEnable and OnDisable keep up to date.
 * Check first asks Unchanged whether the stored inputs and results still hold, and casts no rays
 * if they do.
 */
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

bool RoadEndTurns::Unchanged() const {
  if (!_last.valid || _last.layers != _checkLayers || _last.ends.size() != _ends.size() ||
      eng::Physics::changeStamp() != _last.physics)
    return false;
  for (size_t i = 0; i < _ends.size(); ++i) {
    const End& end = _ends[i];
    if (end.probe != _last.ends[i].probe || end.turn != _last.ends[i].turn) return false;
    // Two things void the stored result: a probe that moved since the last check, and a turn that
    // was switched by someone else.
    if (end.probe && end.turn && (end.probe->worldStamp() > _last.stamp || end.turn->activeSelf() != _last.shown[i]))
      return false;
  }
  return true;
}

void RoadEndTurns::Check() {
  if (Unchanged()) return;
  // Read before any turn is switched, so that the comparison after the loop can tell whether
  // SetActive changed the colliders.
  const uint64_t physics = eng::Physics::changeStamp();
  std::vector<bool> shown(_ends.size(), false);
  for (size_t i = 0; i < _ends.size(); ++i) {
    const End& end = _ends[i];
    if (!end.probe || !end.turn) continue;
    shown[i] = Shows(end);
    end.turn->SetActive(shown[i]);
  }
  // Turns that change the colliders make the rays depend on the check itself: such a check is not reused.
  _last = {eng::Physics::changeStamp() == physics, physics, eng::Transform::stampNow(), _checkLayers, _ends, std::move(shown)};
}

bool RoadEndTurns::Shows(const End& end) const {
  const eng::Ray down(end.probe->position(), eng::Vector3::down());
  // A collider on the check layers within 10 units below the probe counts as road; triggers do
  // not.
  return !eng::Physics::Raycast(down, kCheckDistance, _checkLayers, eng::QueryTriggerInteraction::Ignore);
}

void RoadEndTurns::OnEnable() {
  if (std::find(All.begin(), All.end(), this) == All.end()) All.push_back(this);
}

void RoadEndTurns::OnDisable() { std::erase(All, this); }
