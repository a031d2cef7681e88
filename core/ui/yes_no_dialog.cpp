/*
 * Builds a message dialog from a template and wires its buttons to the caller's actions. Show
 * instantiates the template, lets Init fill in the title, icon, text and buttons, and only then
 * runs the show action. Enabling and disabling the component maintain a static list in order of
 * enabling, and the two instance getters read its first and last entries.
 */
#include "core/ui/yes_no_dialog.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/text/localization.h"

std::vector<YesNoDialog*> YesNoDialog::_instances;

void YesNoDialog::ActionButtonParams::SetColor(eng::ui::Image* buttonImage) const {
  // Exactly (0, 0, 0, 1) counts as "no colour given", so a button meant to look black needs a
  // slightly different value.
  if (buttonImage && !(_color == eng::Color(0, 0, 0, 1))) buttonImage->SetColor(_color);
}

YesNoDialog* YesNoDialog::Show(DialogType dialogType, const std::string& description, Callback showAction,
                               Button yesButton, Button noButton, Button okButton, const std::string& path,
                               Callback backgroundTapAction) {
  const eng::Template* tpl = eng::Resources::Load(path);
  eng::GameObject* object = tpl ? eng::Instantiate(*tpl) : nullptr;
  YesNoDialog* dialog = object ? object->GetComponent<YesNoDialog>() : nullptr;
  // Reached when the template does not load, cannot be instantiated or lacks the component, so
  // callers must expect null. In the last case the object already exists and would stay in the
  // scene if not destroyed.
  if (!dialog) {
    eng::Log::Error("There is no dialog in " + path);
    eng::Destroy(object);
    return nullptr;
  }
  dialog->Init(dialogType, description, yesButton, noButton, okButton, std::move(backgroundTapAction));
  Call(showAction);
  return dialog;
}

void YesNoDialog::Init(DialogType dialogType, const std::string& description, const Button& yesButton,
                       const Button& noButton, const Button& okButton, Callback backgroundTapAction) {
  const char* titleKey = "YesNoDialog_Dialog";
  const std::string* icon = &_dialogSprite;
  if (dialogType == DialogType::Warning) {
    titleKey = "YesNoDialog_Warning";
    icon = &_warningSprite;
  } else if (dialogType == DialogType::Error) {
    titleKey = "YesNoDialog_Error";
    icon = &_errorSprite;
  }
  if (_labelTextArea) _labelTextArea->SetText(eng::Localization::Get(titleKey));
  if (_iconImage) _iconImage->SetSprite(*icon);
  if (_descTextArea) _descTextArea->SetText(description);
  InitButton(_yesButton, yesButton);
  InitButton(_noButton, noButton);
  InitButton(_okButton, okButton);
  if (_backgroundButton) {
    // Clearing first keeps a second Init from stacking actions. An empty action still gets a
    // listener, which Call turns into a no-op.
    _backgroundButton->onClick.RemoveAllListeners();
    _backgroundButton->onClick.AddListener([action = std::move(backgroundTapAction)] { Call(action); });
  }
}

void YesNoDialog::InitButton(const ActionButton& slot, const Button& params) {
  eng::ui::Button* button = slot.GetButton();
  if (!button) return;
  button->gameObject()->SetActive(params.has_value());
  if (!params) return;
  if (slot._labelTextArea) slot._labelTextArea->SetText(params->GetLabel());
  button->onClick.RemoveAllListeners();
  // The action may itself destroy the dialog, so the listener holds a handle and tests it again
  // after the action, before Hide.
  eng::Handle<YesNoDialog> self(this);
  button->onClick.AddListener([self, action = params->GetAction(), hide = params->GetHideAfterRelese()] {
    Call(action);
    if (hide && self) self->Hide();
  });
  params->SetColor(slot._buttonImage.get());
}

void YesNoDialog::Hide() { eng::Destroy(gameObject()); }

YesNoDialog* YesNoDialog::GetSomeInstance() { return _instances.empty() ? nullptr : _instances.front(); }

YesNoDialog* YesNoDialog::GetLastInstance() { return _instances.empty() ? nullptr : _instances.back(); }

void YesNoDialog::OnEnable() {
  // One entry per dialog. A dialog that is disabled and enabled again moves to the back: A, B
  // becomes B, A after A is toggled.
  if (std::find(_instances.begin(), _instances.end(), this) == _instances.end()) _instances.push_back(this);
}

void YesNoDialog::OnDisable() { std::erase(_instances, this); }
