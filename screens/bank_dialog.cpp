/*
 * Fills a message dialog from a named or custom case and tracks the shown one in Instance. Show
 * clears the button listeners and binds closing, so Init has to come after it, or the extra action
 * that Init adds would be lost. Both named Init overloads look the case up and pass it to the
 * virtual Init, so a subclass that overrides that one also handles named cases.
 */
#include "screens/bank_dialog.h"

#include <utility>

#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

eng::Handle<BankDialog> BankDialog::Instance;

BankDialog::Case::Case(std::string name, std::string label, std::string message, bool needAmount, FaceType faceType,
                       std::string buttonLabel)
    : name(std::move(name)),
      label(std::move(label)),
      message(std::move(message)),
      needAmount(needAmount),
      faceType(faceType),
      buttonLabel(std::move(buttonLabel)) {}

BankDialog::Case::Case(std::string label, std::string message, bool needAmount, FaceType faceType,
                       std::string buttonLabel)
    : Case("CustomCase", std::move(label), std::move(message), needAmount, faceType, std::move(buttonLabel)) {}

void BankDialog::Show(Callback onDone) {
  for (eng::ui::Button* button : {_okButton.get(), _hideButton.get()}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Hide(); });
  }
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
}

void BankDialog::Hide(Callback onDone) {
  // Clears Instance only if it still points here, so hiding an older dialog does not drop a newer
  // one.
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void BankDialog::Init(const std::string& caseName, int64_t amount) { Init(GetCase(caseName), {}, amount); }

void BankDialog::Init(const std::string& caseName, int64_t amount, Callback onClick) {
  Init(GetCase(caseName), std::move(onClick), amount);
}

void BankDialog::Init(const Case& customCase, Callback onClick, int64_t amount) {
  if (_label) _label->SetText(customCase.label);
  if (_message) _message->SetText(customCase.message);
  if (_buttonLabel) _buttonLabel->SetText(customCase.buttonLabel);
  // The amount text is written below even for a case that needs none; hiding the container keeps
  // it out of sight.
  if (_amountOfLossContainer) _amountOfLossContainer->SetActive(customCase.needAmount);
  if (_amountOfLossValue)
    _amountOfLossValue->SetText(Extentions::Space(amount, false) + (_useCoin ? "<sprite=7>" : ""));
  // Turns on the objects of the matching face and turns off the others, so no face from an earlier
  // case stays visible.
  for (const Face& face : _faces)
    if (face._faceObject) face._faceObject->SetActive(face._faceType == customCase.faceType);
  if (onClick && _okButton) _okButton->onClick.AddListener(std::move(onClick));
}

BankDialog::Case BankDialog::GetCase(const std::string& name) const {
  for (const Case& c : _cases)
    if (c.name == name) return c;
  eng::Log::Error("There is no case " + name);
  // With no cases at all, the result is a default Case: empty texts, no amount and the positive
  // face.
  return _cases.empty() ? Case() : _cases.front();
}
