#pragma once
// Base of widgets that react to the pointer. A widget reacts only while it is interactable, active and
// enabled and every canvas group above it is interactable.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class Selectable : public Component {
 public:
  Selectable() { _ticks = false; }

  bool interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool IsInteractable() const;
  // The graphic the renderer tints for the widget's state.
  Graphic* targetGraphic() const { return _targetGraphic.get(); }
  void SetTargetGraphic(Graphic* g) { _targetGraphic = g; }

 private:
  bool _interactable = true;
  Handle<Graphic> _targetGraphic;
};

}  // namespace eng::ui
