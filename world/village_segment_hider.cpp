#include "world/village_segment_hider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "world/build_point.h"

void VillageSegmentHider::OnEnable() {
  BuildPoint::OnBuilded.Add(this, [this](BuildPoint*) {
    if (!isActiveAndEnabled()) return;
    // The check begins by waiting, so one that has not run yet is started again as it stands.
    if (eng::Scheduler::Restart(this, _checkAndHideAfterFrame)) return;
    StopCoroutine(_checkAndHideAfterFrame);
    _checkAndHideAfterFrame = StartCoroutine(CheckAndHideAfterFrame());
  });
}

void VillageSegmentHider::OnDisable() { BuildPoint::OnBuilded.Remove(this); }

eng::Task VillageSegmentHider::CheckAndHideAfterFrame() {
  co_await eng::WaitFrames(2);
  const eng::Ray down(transform()->position() + eng::Vector3::up() * 5, eng::Vector3::down());
  bool road = false;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(down, 10, eng::Physics::AllLayers, eng::QueryTriggerInteraction::Ignore))
    road = road || (hit.transform() && hit.transform()->gameObject()->CompareTag(_roadTag));
  _checkAndHideAfterFrame = {};
  if (road) gameObject()->SetActive(false);
}
