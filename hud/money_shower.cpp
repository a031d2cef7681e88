/*
 * Fills the text with the add prefix and the current money on enable, then hands the text to the
 * shared effect on each later change until disabled.
 */
#include "hud/money_shower.h"

#include <string>

#include "core/account/login_controller.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "world/money_effect.h"

void MoneyShower::OnEnable() {
  const std::string prefix = MoneyEffect::Instance ? MoneyEffect::Instance->GetAddText() : MoneyEffect::DefaultAddText;
  if (_textArea) _textArea->SetText(prefix + std::to_string(LoginController::GetMoney()));
  LoginController::OnMoneyChanged.Add(this, [this] {
    // With no effect present, a change leaves the text as it was.
    if (MoneyEffect::Instance && _textArea) MoneyEffect::Instance->AddEffect({eng::Handle<eng::ui::Text>(_textArea)});
  });
}

void MoneyShower::OnDisable() { LoginController::OnMoneyChanged.Remove(this); }
