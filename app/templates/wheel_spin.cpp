/*
 * Drives three window effects by polling state each frame. WheelSpin and RadarSweep consume
 * animator triggers and turn their own transform, while FoldFade derives a panel's opacity and
 * input from its height. In WheelSpin a negative _elapsed means that no spin has begun.
 */
#include "app/templates/wheel_spin.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene3d/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"

namespace {
// Eight sectors, the even ones winning; the pointer stands at the top.
constexpr float kSector = 45;
constexpr float kTurns = 5;
}  // namespace

void WheelSpin::Update() {
  if (_animator && _elapsed < 0) {
    // Both triggers are consumed; if both are set, the failed one, read last, decides the goal.
    for (const std::string* trigger : {&_successTrigger, &_failedTrigger}) {
      if (!_animator->IsTriggerSet(*trigger)) continue;
      _animator->ResetTrigger(*trigger);
      _elapsed = 0;
      // A win ends at 1800 degrees, a loss at 1845, one sector further.
      _goal = 360 * kTurns + (trigger == &_successTrigger ? 0 : kSector);
    }
  }
  if (_elapsed < 0) return;
  _elapsed = std::min(_time, _elapsed + eng::Time::deltaTime());
  const float t = _time > 0 ? _elapsed / _time : 1;
  // Cubic ease-out: halfway through the time, 0.875 of the goal is already covered.
  const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  transform()->SetLocalEulerAngles({0, 0, -_goal * eased});
}

void RadarSweep::Update() {
  if (_animator && _animator->IsTriggerSet(_trigger)) {
    _animator->ResetTrigger(_trigger);
    // A new trigger during a sweep restarts the full time.
    _left = _time;
  }
  if (_left <= 0) return;
  _left -= eng::Time::deltaTime();
  eng::Vector3 angles = transform()->localEulerAngles();
  transform()->SetLocalEulerAngles({0, 0, angles.z - 240 * eng::Time::deltaTime()});
}

void FoldFade::LateUpdate() {
  if (!_element || !_group || _height <= 0) return;
  const float shown = std::clamp(_element->preferredHeight() / _height, 0.0f, 1.0f);
  _group->SetAlpha(shown);
  // A half-folded panel still blocks taps but does not react to them.
  _group->SetInteractable(shown > 0.99f);
  _group->SetBlocksRaycasts(shown > 0.01f);
}
