#include "hud/money_display.h"

#include "core/account/login_controller.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "hud/window_opener.h"

void MoneyDisplay::SetMoneyText(int64_t money) {
  if (_moneyText) _moneyText->SetText(_moneyIcon + " " + Extentions::Space(money, false));
}

void MoneyDisplay::OnEnable() {
  SetMoneyText(LoginController::GetMoney());
  LoginController::OnMoneyChanged.Add(this, [this] { SetMoneyText(LoginController::GetMoney()); });
  if (_shopButton) {
    _shopButton->onClick.RemoveAllListeners();
    _shopButton->onClick.AddListener([] { WindowOpener::ShowMain("PremiumShop"); });
  }
}

void MoneyDisplay::OnDisable() { LoginController::OnMoneyChanged.Remove(this); }

void MoneyDisplay::Update() {
  if (_shopButton) _shopButton->SetInteractable(Permissions::HavePermission(PermissionType::PremiumShop));
}
