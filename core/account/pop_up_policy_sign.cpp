/*
 * Publishes the pop-up through a static handle while it is shown; hiding clears only its own
 * entry.
 */
#include "core/account/pop_up_policy_sign.h"

eng::Handle<PopUpPolicySign> PopUpPolicySign::Instance;

void PopUpPolicySign::Show(Callback onDone) {
  Instance = this;
  AbstractWindow::Show(std::move(onDone));
}

void PopUpPolicySign::Hide(Callback onDone) {
  if (Instance == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}
