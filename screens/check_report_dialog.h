#pragma once
// The while-away report pop-up, offered at start-up after a long absence.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class CheckReportDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "CheckReportDialog";

  // True when the last sign-in came at least 14400 s after the one before (each read as a 32-bit
  // integer) and tutorial scenario 3 is completed.
  static bool NeedToShow();

  void Show(Callback onDone = {}) override;

  eng::Handle<eng::ui::Button> _hideButton;  // set by the template
};
