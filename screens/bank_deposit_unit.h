#pragma once
// One deposit type of the deposit list: term, growth and amount limits; its apply button opens the amount
// pop-up and shows only while the money reaches the type's minimum, whose label turns red otherwise.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/bank_deposits_controller.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class BankDepositUnit : public eng::Component {
 public:
  void Init(const BankDepositsController::DepositType& depositType);
  void Update() override;

  // Set by the template.
  eng::Handle<eng::ui::Text> _days;
  eng::Handle<eng::ui::Text> _growth;
  eng::Handle<eng::ui::Text> _minAmount;
  eng::Handle<eng::ui::Text> _maxAmount;
  eng::Handle<eng::ui::Button> _applyButton;
  eng::Color _disabledColor = eng::Color(1, 0, 0, 1);

 private:
  static std::string Limit(const char* key, int64_t amount);

  eng::Color _defaultColor = eng::Color::white();
  BankDepositsController::DepositType _depositType;
  bool _filled = false;
};
