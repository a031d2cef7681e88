#pragma once
// A button: a click while it is interactable invokes onClick.
#include "engine/ui/pointer_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace eng::ui
