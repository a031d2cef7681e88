#pragma once
// Alpha, interaction and raycast switch for everything below an object. Nested groups multiply their
// alpha and AND their flags; disabled or inactive groups have no effect.
#include "engine/core/component.h"

namespace eng {
class Transform;
}

namespace eng::ui {

class CanvasGroup : public Component {
 public:
  CanvasGroup() { _ticks = false; }

  float alpha() const { return _alpha; }
  // Clamped to 0..1; NaN becomes 0.
  void SetAlpha(float alpha);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }

  // Effects of all groups on t and its ancestors.
  static float AlphaAt(const Transform* t);
  static bool InteractableAt(const Transform* t);
  static bool RaycastsAt(const Transform* t);

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

}  // namespace eng::ui
