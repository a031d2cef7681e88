/*
 * Fills and shows the curator's message box and closes it from its OK button. Show wires the
 * button and publishes the box as Instance, Init sets text and figure, and Hide withdraws it
 * again.
 */
#include "tutorial/tutor_pop_up_curator.h"

#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

void TutorPopUpCurator::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_okButton) {
    // This drops listeners added earlier too, so a caller that wants its own on the OK button must
    // add it after Show.
    _okButton->onClick.RemoveAllListeners();
    _okButton->onClick.AddListener([this] { Hide(); });
  }
}

void TutorPopUpCurator::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void TutorPopUpCurator::Init(const std::string& message, CuratorType curatorType, const std::string& buttonLabel) {
  Init(message, curatorType);
  if (_buttonLabel)
    _buttonLabel->SetText(buttonLabel.empty() ? eng::Localization::Get("TutorPopUpCurator_ButtonLabel") : buttonLabel);
}

void TutorPopUpCurator::Init(const std::string& message, CuratorType curatorType) {
  if (_messageTextArea) _messageTextArea->SetText(message);
  // At most one figure is active; CuratorType::None matches none of them and hides all three.
  if (_curator0GO) _curator0GO->SetActive(curatorType == CuratorType::Type_0);
  if (_curator1GO) _curator1GO->SetActive(curatorType == CuratorType::Type_1);
  if (_curator2GO) _curator2GO->SetActive(curatorType == CuratorType::Type_2);
}

void TutorPopUpCurator::SetOffset(eng::Vector3 offset) {
  _offset = offset;
  // The shift is relative to the current position, so two calls with y 50 raise the box by 100
  // while _offset holds 50.
  if (_rootTrans) _rootTrans->SetPosition(_rootTrans->position() + offset);
}
