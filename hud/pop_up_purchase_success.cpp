/*
 * Registers the shown pop-up as Instance and rebinds its close button on every Show, clearing old
 * listeners so repeated showing does not stack them.
 */
#include "hud/pop_up_purchase_success.h"

#include <utility>

#include "engine/ui/button.h"

void PopUpPurchaseSuccess::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void PopUpPurchaseSuccess::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}
