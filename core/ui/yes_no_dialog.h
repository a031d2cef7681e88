#pragma once
// The generic question and message dialog: a title and icon by dialog type, a description, up to three
// buttons described by the caller and an optional background tap action. Not a registered window: it
// is instantiated directly, not animated, and any number can be open.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class YesNoDialog : public eng::Component {
 public:
  static constexpr const char* kClassName = "YesNoDialog";

  enum class DialogType { Warning = 0, Error = 1, Dialog = 2 };

  // One button slot of the template.
  struct ActionButton {
    eng::Handle<eng::ui::Button> _button;
    eng::Handle<eng::ui::Text> _labelTextArea;
    eng::Handle<eng::ui::Image> _buttonImage;
    eng::ui::Button* GetButton() const { return _button.get(); }
  };

  // A caller's description of one button. Opaque black keeps the template's colour.
  class ActionButtonParams {
   public:
    ActionButtonParams(std::string label, Callback action, bool hideAfterRelese, eng::Color color = {0, 0, 0, 1})
        : _buttonLabel(std::move(label)), _buttonAction(std::move(action)), _hideAfterRelese(hideAfterRelese), _color(color) {}
    const std::string& GetLabel() const { return _buttonLabel; }
    const Callback& GetAction() const { return _buttonAction; }
    bool GetHideAfterRelese() const { return _hideAfterRelese; }
    void SetColor(eng::ui::Image* buttonImage) const;

   private:
    std::string _buttonLabel = "default";
    Callback _buttonAction;
    bool _hideAfterRelese = false;
    eng::Color _color{0, 0, 0, 1};
  };
  using Button = std::optional<ActionButtonParams>;

  YesNoDialog() { _ticks = false; }

  // Instantiates the template at path, fills it, then runs showAction. None when the template is missing
  // or carries no dialog.
  static YesNoDialog* Show(DialogType dialogType, const std::string& description, Callback showAction, Button yesButton,
                           Button noButton, Button okButton, const std::string& path, Callback backgroundTapAction = {});
  void Init(DialogType dialogType, const std::string& description, const Button& yesButton, const Button& noButton,
            const Button& okButton, Callback backgroundTapAction);
  // Destroys the dialog at once.
  void Hide();
  // The earliest enabled dialog, or none.
  static YesNoDialog* GetSomeInstance();
  // The latest enabled dialog, the one on top, or none.
  static YesNoDialog* GetLastInstance();
  eng::ui::Button* GetYesButton() const { return _yesButton.GetButton(); }
  eng::ui::Button* GetNoButton() const { return _noButton.GetButton(); }

  void OnEnable() override;
  void OnDisable() override;

  // Template wiring.
  eng::Handle<eng::ui::Text> _labelTextArea;
  eng::Handle<eng::ui::Text> _descTextArea;
  ActionButton _yesButton, _noButton, _okButton;
  eng::Handle<eng::ui::Image> _iconImage;
  std::string _warningSprite, _errorSprite, _dialogSprite;
  eng::Handle<eng::ui::Button> _backgroundButton;

 private:
  void InitButton(const ActionButton& slot, const Button& params);

  static std::vector<YesNoDialog*> _instances;
};
