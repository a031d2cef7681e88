/*
 * Shows the bankruptcy notice, reports an analytics event at each Show and closes on its one
 * button. Instance is set after the base Show and cleared in Hide only if it still points here.
 */
#include "screens/pop_up_after_bankroupt_dialog.h"

#include "core/services/analytics_manager.h"
#include "engine/ui/button.h"

eng::Handle<PopUpAfterBankrouptDialog> PopUpAfterBankrouptDialog::Instance;

void PopUpAfterBankrouptDialog::Show(Callback onDone) {
  AnalyticsManager::SendSimpleEvent("AutoBankroupted");
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
}

void PopUpAfterBankrouptDialog::Hide(Callback onDone) {
  if (Instance == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}
