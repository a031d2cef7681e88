/*
 * Turns widgets and moving world points into positions for the tutorial's hand, which
 * HelperController then draws.
 */
#include "tutorial/hand_points.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "tutorial/helper_controller.h"

eng::Vector3 ScreenCenterOf(const eng::GameObject* widget) {
  auto* rect = widget ? dynamic_cast<eng::ui::RectTransform*>(widget->transform()) : nullptr;
  if (!rect) return {0, 0, 0};
  return rect->TransformPoint(rect->rect().center());
}

void PointHandAt(const eng::GameObject* widget) {
  if (widget) HelperController::SetHandPosition(ScreenCenterOf(widget), false, HelperController::Gesture::tap);
}

void SmoothedHand::MoveTowards(eng::Vector3 target, float deltaTime) {
  // A frame of 1/60 s covers 0.07 of the remaining way; the cap prevents overshooting after a long
  // frame, where 0.5 s would give 2.1.
  const float share = std::min(1.0f, deltaTime * 60 * 0.07f);
  _position = _position + (target - _position) * share;
  HelperController::SetHandPosition(_position, true, HelperController::Gesture::tap);
}
