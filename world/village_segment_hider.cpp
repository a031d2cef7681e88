#include "world/village_segment_hider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "world/build_point.h"

void VillageSegmentHider::OnEnable() {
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

void VillageSegmentLooks::OnEnable() {
  BuildPoint::OnBuilded.Add(this, [this](BuildPoint*) {
    ++VillageSegmentHider::_changes;
    if (VillageSegmentHider::_enabled.empty()) return;
    // The look begins by waiting, so one that has not run yet is started again as it stands.
    if (eng::Scheduler::Restart(this, _look)) return;
    StopCoroutine(_look);
    _look = StartCoroutine(LookAfterFrames());
  });
}

void VillageSegmentLooks::OnDisable() { BuildPoint::OnBuilded.Remove(this); }

eng::Task VillageSegmentLooks::LookAfterFrames() {
  co_await eng::WaitFrames(2);
  _look = {};
  // A decoration that hides leaves the list.
  const std::vector<VillageSegmentHider*> enabled = VillageSegmentHider::_enabled;
  for (VillageSegmentHider* hider : enabled)
    if (hider->isActiveAndEnabled() && hider->_enabledAfter < VillageSegmentHider::_changes) hider->HideOnRoad();
}
