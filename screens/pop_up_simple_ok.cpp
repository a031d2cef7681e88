/*
 * Shows a text with a list of close buttons, which each Show binds afresh so that a reopened
 * notice does not collect listeners; Init sets the text separately.
 */
#include "screens/pop_up_simple_ok.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

void PopUpSimpleOk::Show(Callback onDone) {
  Instance = this;
  for (const auto& button : _hideButtons) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Hide(); });
  }
  AbstractWindow::Show(std::move(onDone));
}

void PopUpSimpleOk::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpSimpleOk::Init(const std::string& infoText) {
  if (_infoText) _infoText->SetText(infoText);
}
