/*
 * Checks interactability when the click arrives, so a button switched off between press and
 * release does not invoke onClick.
 */
#include "engine/ui/button.h"

namespace eng::ui {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace eng::ui
