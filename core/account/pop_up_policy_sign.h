#pragma once
// The first-run privacy consent pop-up ("PolicySign"). Its accept button has no action of its own: the
// start-up sequence wires it.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class PopUpPolicySign : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpPolicySign";
  static eng::Handle<PopUpPolicySign> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  eng::ui::Button* GetAccessButton() const { return _accessButton.get(); }

  eng::Handle<eng::ui::Button> _accessButton;  // set by the template
};
