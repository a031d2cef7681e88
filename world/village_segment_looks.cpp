#include "world/village_segment_looks.h"

#include <vector>

#include "world/build_point.h"
#include "world/village_segment_hider.h"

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
