#pragma once
// The notice shown at start-up when the profile went bankrupt ("LastBankroupt", pop-up layer).
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class PopUpAfterBankrouptDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpAfterBankrouptDialog";
  static eng::Handle<PopUpAfterBankrouptDialog> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  eng::Handle<eng::ui::Button> _hideButton;  // set by the template
};
