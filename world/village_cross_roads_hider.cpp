/*
 * Waits a few frames, casts a ray down through the junction and, if it meets a road collider,
 * tells the CrossRoadController on the same object to hide.
 */
#include "world/village_cross_roads_hider.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "world/cross_road_controller.h"
#include "world/village_segment_hider.h"

void VillageCrossRoadsHider::Start() { _crossRoadController = gameObject()->GetComponent<CrossRoadController>(); }

void VillageCrossRoadsHider::CheckAfterSomeFrames() {
  if (_checkingAfterSomeFrames.IsRunning()) return;
  _checkingAfterSomeFrames = StartCoroutine(CheckingAfterSomeFrames());
}

eng::Task VillageCrossRoadsHider::CheckingAfterSomeFrames() {
  co_await eng::WaitFrames(3);
  // With the 20-unit length below, a junction at height 0 is probed from 10 down to -10.
  const eng::Ray down(transform()->position() + eng::Vector3::up() * 10, eng::Vector3::down());
  bool road = false;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(down, 20, eng::Physics::AllLayers, eng::QueryTriggerInteraction::Ignore))
    road = road || (hit.transform() && hit.transform()->gameObject()->CompareTag(VillageSegmentHider::_roadTag));
  // Cleared before hiding, so a check requested from here on is not dropped as already running.
  _checkingAfterSomeFrames = {};
  if (road && _crossRoadController) _crossRoadController->HideAll();
}
