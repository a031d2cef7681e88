#include "engine/ui/input_field.h"

namespace eng::ui {

void InputField::SetTextComponent(Text* t) {
  _textComponent = t;
  if (t) t->SetText(_text);
}

void InputField::Set(std::string text, bool notify) {
  if (text == _text) return;
  _text = std::move(text);
  if (Text* t = _textComponent.get()) t->SetText(_text);
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
  if (IsInteractable()) _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  _focused = false;
  onEndEdit.Invoke(_text);
}

void InputField::TypeText(std::string_view typed) {
  if (_focused && !typed.empty()) SetText(_text + std::string(typed));
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() { _focused = false; }

}  // namespace eng::ui
