/*
 * Saves the picked avatar on closing: both closing buttons lead to SaveAndHide, which hides the
 * dialog only when AvatarController reports back.
 */
#include "screens/pop_up_profile_pic_change_dialog.h"

#include "engine/ui/button.h"
#include "world/avatar_controller.h"

void PopUpProfilePicChangeDialog::Show(Callback onDone) {
  Instance = this;
  for (const auto& button : {_hideButton, _hideBg}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { SaveAndHide(); });
  }
  AbstractWindow::Show(std::move(onDone));
}

void PopUpProfilePicChangeDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpProfilePicChangeDialog::SaveAndHide() {
  // Both buttons are disabled before the save starts, so a second click while waiting cannot send
  // another one.
  for (const auto& button : {_hideButton, _hideBg})
    if (button) button->SetInteractable(false);
  eng::Handle<PopUpProfilePicChangeDialog> self(this);
  // A reply that comes after the dialog was closed finds no dialog to close.
  AvatarController::SaveActualSprite([self] {
    // Hide clears Instance, so the comparison also fails for a dialog that still exists but is no
    // longer the shown one.
    if (self && Instance.get() == self.get()) self->Hide();
  });
}
