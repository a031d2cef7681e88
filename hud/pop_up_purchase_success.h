#pragma once
// The pop-up "PurchaseSuccessPopUp": confirms a completed purchase of products.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class PopUpPurchaseSuccess : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpPurchaseSuccess";
  static constexpr const char* kWindowName = "PurchaseSuccessPopUp";
  static inline eng::Handle<PopUpPurchaseSuccess> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  // Template wiring.
  eng::Handle<eng::ui::Button> _hideButton;
};
