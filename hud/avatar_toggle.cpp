/*
 * Sets the starting state without notifying, then sends button taps through the toggle, so one
 * listener stores the choice either way.
 */
#include "hud/avatar_toggle.h"

#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "world/avatar_controller.h"

void AvatarToggle::Awake() {
  if (!_toggle) return;
  _toggle->SetIsOnWithoutNotify(_id == AvatarController::GetActualId());
  _toggle->onValueChanged.AddListener([this](bool on) {
    if (on) AvatarController::SetActualSprite(_sprite, _id);
  });
  if (_button) _button->onClick.AddListener([this] { _toggle->SetIsOn(true); });
}
