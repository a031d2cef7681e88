#pragma once
// The amount pop-up of a new deposit ("BankDepositAmountPopUp", pop-up layer): a slider between the type's
// minimum and the smaller of its maximum and the money, and the apply button that opens the deposit. It
// closes itself when the money falls below the minimum.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "game/bank_deposits_controller.h"

namespace eng::ui {
class Button;
class Slider;
class Text;
}  // namespace eng::ui

class BankDepositAmountPopUp : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "BankDepositAmountPopUp";

  BankDepositAmountPopUp() { _ticks = true; }

  void Init(const BankDepositsController::DepositType& depositType);
  void Update() override;
  // Opens the deposit with the slider's amount, rounded down; the button stays off until the answer.
  void Apply();

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Text> _currentValue;
  eng::Handle<eng::ui::Text> _minValue;
  eng::Handle<eng::ui::Text> _maxValue;
  eng::Handle<eng::ui::Slider> _slider;
  eng::Handle<eng::ui::Button> _apply;

 private:
  BankDepositsController::DepositType _depositType;
  bool _filled = false;
  bool _closing = false;
  bool _sending = false;
};
