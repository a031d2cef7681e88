/*
 * Checks the widget's own state first, and canvas groups only if that passes.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace eng::ui {

bool Selectable::IsInteractable() const {
  return _interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(transform());
}

}  // namespace eng::ui
