#pragma once
// An editable text. A click while interactable focuses it (one field at a time); typed text is appended
// while focused and a backspace removes the last character; ending the edit raises onEndEdit. Setting the text from code raises onValueChanged when it changes,
// unless SetTextWithoutNotify is used. The text component (if set) shows the text. Disabling the
// field drops the focus without an end-edit event. A digits-only field drops every typed character that is
// not a digit.
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng::ui {

class InputField : public Selectable, public PointerClickHandler {
 public:
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return _text; }
  void SetText(std::string text) { Set(std::move(text), true); }
  void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
  Text* textComponent() const { return _textComponent.get(); }
  void SetTextComponent(Text* t);
  bool digitsOnly() const { return _digitsOnly; }
  void SetDigitsOnly(bool digitsOnly) { _digitsOnly = digitsOnly; }

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit: raises onEndEdit when the field was focused.
  void DeactivateInputField();
  // Keyboard input; ignored unless focused.
  void TypeText(std::string_view typed);
  // Removes the last UTF-8 character; ignored unless focused.
  void DeleteBackward();
  // The focused field, which keyboard input goes to; none when no field is focused.
  static InputField* Focused();

  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);

  std::string _text;
  bool _focused = false;
  bool _digitsOnly = false;
  Handle<Text> _textComponent;
  static inline Handle<InputField> _focusedField;
};

}  // namespace eng::ui
