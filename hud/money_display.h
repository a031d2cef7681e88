#pragma once
// The money counter: the tarv glyph and the player's money with grouped digits, written when enabled and on
// every money change; its shop button opens the shop ("PremiumShop") while the premium shop is open.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

class MoneyDisplay : public eng::Component {
 public:
  void SetMoneyText(int64_t money);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Set by the window template.
  std::string _moneyIcon = "<sprite=4>";
  eng::Handle<eng::ui::Text> _moneyText;
  eng::Handle<eng::ui::Button> _shopButton;
};
