/*
 * On the frame of a press, casts a ray from the main camera through the pointer. If it hits this
 * arrow, the StreetPoint above it opens a segment and the analytics are told.
 */
#include "world/street_longer.h"

#include "core/services/analytics_manager.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene3d/camera.h"
#include "world/street_point.h"

bool StreetLonger::PointerIsOver() const {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return false;
  eng::RaycastHit hit;
  // All layers take part, so a collider in front of the arrow catches the tap instead.
  if (!eng::Physics::Raycast(camera->ScreenPointToRay(eng::Input::mousePosition()), hit, eng::Physics::Infinity,
                             eng::Physics::AllLayers))
    return false;
  const eng::Transform* hitTransform = hit.transform();
  // The collider may sit on a child of the arrow.
  return hitTransform && (hitTransform == transform() || hitTransform->IsChildOf(transform()));
}

void StreetLonger::Update() {
  if (!eng::Input::GetMouseButtonDown(0) || !PointerIsOver()) return;
  StreetPoint* slot = gameObject()->GetComponentInParent<StreetPoint>();
  if (!slot) return;
  slot->OpenSegment(_isForward);
  AnalyticsManager::StreetAdded();
}
