/*
 * Shows one deposit type as a list row and hands that type to the amount pop-up when the row's
 * button is pressed. Init writes the texts, binds the button and sets _filled; from then on Update
 * compares the player's money with the minimum and adjusts the label and button.
 */
#include "screens/bank_deposit_unit.h"

#include "core/account/login_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/extentions.h"
#include "core/util/symbols.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "screens/bank_deposit_amount_pop_up.h"
#include "screens/bank_main_hud.h"

std::string BankDepositUnit::Limit(const char* key, int64_t amount) {
  return eng::Localization::Get(key) + " " + Extentions::Space(amount, false) + Symbols::Get(Symbols::SymbolType::tarv);
}

void BankDepositUnit::Init(const BankDepositsController::DepositType& depositType) {
  _depositType = depositType;
  if (_days) _days->SetText(BankMainHUD::TermText(depositType.term, "") + " Day");
  if (_growth) _growth->SetText(BankMainHUD::GrowthText(depositType.interest));
  if (_minAmount) _minAmount->SetText(Limit("BankNewDepositHUD_MinAmountLabel", depositType.minAmount));
  if (_maxAmount) _maxAmount->SetText(Limit("BankNewDepositHUD_MaxAmountLabel", depositType.maxAmount));
  if (_applyButton) {
    _applyButton->onClick.RemoveAllListeners();
    // Captures the type by value, here and in the inner callback, because the reference passed to
    // Init may be gone by the time of the press.
    _applyButton->onClick.AddListener([depositType] {
      PopUpLayerController::ShowWindow<BankDepositAmountPopUp>([depositType](BankDepositAmountPopUp* popUp) {
        if (popUp) popUp->Init(depositType);
      });
    });
  }
  // Must be read before the Update below, which may already paint the label with _disabledColor.
  if (_minAmount) _defaultColor = _minAmount->color();
  _filled = true;
  Update();
}

void BankDepositUnit::Update() {
  if (!_filled) return;
  // Money equal to the minimum is enough: with a minimum of 1000, 1000 shows the button and 999
  // hides it.
  const bool enough = LoginController::GetMoney() >= _depositType.minAmount;
  if (_minAmount) {
    _minAmount->SetColor(enough ? _defaultColor : _disabledColor);
    _minAmount->SetText(Limit("BankNewDepositHUD_MinAmountLabel", _depositType.minAmount));
  }
  if (_applyButton) _applyButton->gameObject()->SetActive(enough);
}
