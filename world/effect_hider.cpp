/*
 * Switches the listed effects once at start: on if the parent BuildPoint's owner is the signed-in
 * user, off without a point.
 */
#include "world/effect_hider.h"

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "world/build_point.h"

void EffectHider::Start() {
  BuildPoint* point = gameObject()->GetComponentInParent<BuildPoint>();
  const bool mine = point && point->GetOwnerId() == LoginController::GetUserId();
  for (eng::GameObject* effect : _effects)
    if (effect) effect->SetActive(mine);
}
