/*
 * Lets the player choose how much money goes into a deposit of one type and sends the request.
 * Init fills the controls and sets _filled, without which Update does nothing. Update then keeps
 * the limits in step with the player's money, and Apply sends the slider's amount. _sending blocks
 * a second request while one is out, and _closing stops Update from hiding the pop-up twice.
 */
#include "screens/bank_deposit_amount_pop_up.h"

#include <algorithm>
#include <cmath>

#include "core/account/login_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/util/extentions.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "screens/bank_main_hud.h"

void BankDepositAmountPopUp::Init(const BankDepositsController::DepositType& depositType) {
  _depositType = depositType;
  if (_minValue) _minValue->SetText(Extentions::Space(depositType.minAmount, false) + "<sprite=28>");
  if (_maxValue) _maxValue->SetText(Extentions::Space(depositType.maxAmount, false) + "<sprite=28>");
  if (_slider) {
    _slider->SetMinValue(static_cast<float>(depositType.minAmount));
    _slider->SetMaxValue(static_cast<float>(depositType.maxAmount));
    // Starts halfway: limits of 100 and 500 give 300. The Update call below then lowers the
    // slider's maximum if the player has less money.
    _slider->SetValue(static_cast<float>(depositType.minAmount + depositType.maxAmount) * 0.5f);
  }
  if (_apply) {
    _apply->onClick.RemoveAllListeners();
    _apply->onClick.AddListener([this] { Apply(); });
  }
  if (_hideButton) {
    _hideButton->onClick.RemoveAllListeners();
    _hideButton->onClick.AddListener([this] { Hide(); });
  }
  _filled = true;
  Update();
}

void BankDepositAmountPopUp::Update() {
  if (!_filled || _closing) return;
  const int64_t money = LoginController::GetMoney();
  if (_slider) _slider->SetMaxValue(std::min(_slider->maxValue(), static_cast<float>(money)));
  if (_maxValue) _maxValue->SetText(Extentions::Space(std::min(_depositType.maxAmount, money), false) + "<sprite=28>");
  if (_currentValue && _slider) _currentValue->SetText(Extentions::Space(_slider->value(), false) + "<sprite=7>");
  // While a request is out, money below the minimum does not close the pop-up; the answer handlers
  // decide what follows.
  if (money < _depositType.minAmount && !_sending) {
    _closing = true;
    Hide();
  }
}

void BankDepositAmountPopUp::Apply() {
  if (_sending) return;
  // Checks the latest money first: if it no longer reaches the minimum, this sets _closing and no
  // request goes out.
  Update();
  if (_closing || !_slider) return;
  _sending = true;
  if (_apply) _apply->SetInteractable(false);
  eng::Handle<BankDepositAmountPopUp> self(this);
  const auto amount = static_cast<int64_t>(std::floor(_slider->value()));
  BankDepositsController::DepositCreate(
      _depositType._id, amount,
      [self](const LoginController::Response&) {
        if (!self) return;
        // Set before Hide, so that an Update during the closing returns early.
        self->_closing = true;
        self->Hide([] { MainLayerController::ShowWindow<BankMainHUD>(); });
      },
      [self] {
        if (!self) return;
        self->_sending = false;
        if (self->_apply) self->_apply->SetInteractable(true);
      });
}
