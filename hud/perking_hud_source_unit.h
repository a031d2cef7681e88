#pragma once
// One candidate supplier row of the need panel: the offered kind, its quality mark, price or "Free",
// production time, an information button and the button that proposes an alliance.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/build_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class PerkingHUDSourceUnit : public eng::Component {
 public:
  void Init(const BuildController::Connection& connection);

  int GetCost() const { return _cost; }
  bool IsFree() const { return _isFree; }
  bool IsFinite() const { return _isFinite; }
  eng::GameObject* GetPerkButton() const;

  // Template wiring.
  eng::Handle<eng::ui::Text> _nameTextArea, _priceTextArea, _perkCreatingTimeTextArea;
  eng::Handle<eng::ui::Image> _perkImage;
  eng::Handle<eng::ui::Text> _perkQualityTextArea;
  eng::Handle<eng::ui::Button> _startBuingButton, InfoButton;
  eng::Handle<eng::ui::Image> _colorChangeButtonImage, _colorChangeBackImage;
  eng::Color _mineButtonColor = eng::Color::white(), _regionButtonColor = eng::Color::white(),
             _mineBackColor = eng::Color::white(), _regionBackColor = eng::Color::white();

  int ConnectionQualityInt = 0;
  // The supplier is one of the player's own buildings.
  bool ConnectWithSelf = false;

 private:
  bool _isFree = false;
  bool _isFinite = false;
  int _cost = 0;
};
