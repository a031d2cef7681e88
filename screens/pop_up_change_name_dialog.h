#pragma once
// The company name dialog ("ChangeNamePopUp", pop-up layer): a text input and a save button that is on
// while the text has at least _minLength characters; the save sends the name and closes the dialog when the
// server has taken it.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class InputField;
}  // namespace eng::ui

class PopUpChangeNameDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpChangeNameDialog";
  static constexpr const char* kWindowName = "ChangeNamePopUp";
  static constexpr int _minLength = 3;

  // The shown dialog; none when none is shown.
  static inline eng::Handle<PopUpChangeNameDialog> Instance;

  PopUpChangeNameDialog() { _ticks = true; }
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;

  // Set by the template.
  eng::Handle<eng::ui::Button> _saveButton;
  eng::Handle<eng::ui::InputField> _textInput;

 private:
  void Save();
};
