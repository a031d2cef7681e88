/*
 * Takes a new company name and sends it to the server. Update compares the typed length with the
 * minimum on each tick and switches the save button to match, while Save sends the text and leaves
 * the dialog open until the server's success reply hides it. Without a text input neither does
 * anything.
 */
#include "screens/pop_up_change_name_dialog.h"

#include "core/account/login_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

void PopUpChangeNameDialog::Show(Callback onDone) {
  Instance = this;
  if (_saveButton) {
    _saveButton->onClick.RemoveAllListeners();
    _saveButton->onClick.AddListener([this] { Save(); });
  }
  AbstractWindow::Show(std::move(onDone));
}

void PopUpChangeNameDialog::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpChangeNameDialog::Update() {
  if (!_saveButton || !_textInput) return;
  _saveButton->SetInteractable(LoginController::CharacterCount(_textInput->text()) >= _minLength);
}

void PopUpChangeNameDialog::Save() {
  if (!_textInput) return;
  if (_saveButton) _saveButton->SetInteractable(false);
  eng::Handle<PopUpChangeNameDialog> self(this);
  // A reply that comes after the dialog was closed finds no dialog to close.
  LoginController::ChangeName(_textInput->text(), [self] {
    if (self && Instance.get() == self.get()) self->Hide();
  }, {});
}
