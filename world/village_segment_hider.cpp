/*
 * Registers enabled decorations in a shared list and deactivates one when a downward ray meets a
 * road.
 */
#include "world/village_segment_hider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"

void VillageSegmentHider::OnEnable() {
  // Earlier changes don't count: enabled at count 4, it is looked at once the count reaches 5.
  _enabledAfter = _changes;
  _enabled.push_back(this);
}

void VillageSegmentHider::OnDisable() { std::erase(_enabled, this); }

void VillageSegmentHider::HideOnRoad() {
  const eng::Ray down(transform()->position() + eng::Vector3::up() * 5, eng::Vector3::down());
  bool road = false;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(down, 10, eng::Physics::AllLayers, eng::QueryTriggerInteraction::Ignore))
    road = road || (hit.transform() && hit.transform()->gameObject()->CompareTag(_roadTag));
  if (road) gameObject()->SetActive(false);
}
