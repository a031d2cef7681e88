/*
 * Edits a string through one routine, Set, which stores it, mirrors it into the text component and
 * then raises the change event. Typing and backspace go through it and work only while the field
 * has the focus. The focus is held both as a flag in the field and as one handle shared by the
 * fields.
 */
#include "engine/ui/input_field.h"

#include <string>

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
  if (!IsInteractable() || _focused) return;
  // The other field ends its edit first, so its onEndEdit runs before this one takes the focus.
  if (InputField* other = Focused(); other && other != this) other->DeactivateInputField();
  _focused = true;
  _focusedField = this;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so listeners already see the field unfocused.
  _focused = false;
  if (_focusedField.get() == this) _focusedField = nullptr;
  onEndEdit.Invoke(_text);
}

void InputField::TypeText(std::string_view typed) {
  std::string kept(typed);
  if (_digitsOnly) std::erase_if(kept, [](char c) { return c < '0' || c > '9'; });
  if (_focused && !kept.empty()) SetText(_text + kept);
}

void InputField::DeleteBackward() {
  if (!_focused || _text.empty()) return;
  // Walks back to the lead byte of the last character: with one ASCII letter and a two-byte
  // character, end goes from 2 to 1 and the letter is left.
  size_t end = _text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;  // continuation bytes
  SetText(_text.substr(0, end));
}

InputField* InputField::Focused() {
  InputField* field = _focusedField.get();
  return field && field->_focused ? field : nullptr;
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::OnDisable() {
  _focused = false;
  if (_focusedField.get() == this) _focusedField = nullptr;
}

}  // namespace eng::ui
