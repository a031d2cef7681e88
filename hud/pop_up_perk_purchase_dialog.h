#pragma once
// The pop-up "PurchaseDialog": buys a quantity of the selected building's first need once from one of the
// region's supplier offers with stock, within the stock, the units still needed and the player's money.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "game/build_controller.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Slider;
class Text;
}  // namespace eng::ui
class BuyProductsUnit;

class PopUpPerkPurchaseDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpPerkPurchaseDialog";
  static constexpr const char* kWindowName = "PurchaseDialog";
  static inline eng::Handle<PopUpPerkPurchaseDialog> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  // Lists the offers for the need; maxPriceChange starts the quantity at its maximum.
  void Init(const std::string& perkImportInstanceId, bool maxPriceChange, Callback onDone);
  // Re-runs the fill for the stored need.
  void Init(Callback onDone) { Init(_perkImportInstanceId, false, std::move(onDone)); }
  // The quantity limits, buttons and texts for the selected offer; without one the buy button is off.
  void CheckSliderAndButtons(bool setMaxValue);

  eng::ui::Button* GetBuyButton() const { return _buyButton.get(); }
  const std::vector<eng::Handle<BuyProductsUnit>>& GetProducts() const { return _productsList; }

  // Template wiring.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Text> _requiredText;
  eng::Handle<eng::ui::Slider> _slider;
  eng::Handle<eng::ui::Button> _lessButton, _moreButton;
  eng::Handle<eng::ui::Text> _minText, _maxText, _currentText, _costText;
  eng::Handle<eng::ui::Button> _buyButton;
  eng::Handle<eng::GameObject> _productsGroup, _descriptionGroup, _sliderGroup, _buyButtonGroup, _notEnoughMoneyGroup,
      _noProductsGroup, _nothingRequiredGroup;
  eng::Template _defaultProductUnitGO;
  eng::Handle<eng::Transform> _productsParent;

 private:
  void Fill(const BuildController::PerkConnectionsResponse& reply, bool maxPriceChange);
  void Buy();

  std::string _perkImportInstanceId;
  // Called once by the next offers fill.
  Callback _pendingDone;
  std::vector<eng::Handle<BuyProductsUnit>> _productsList;
  std::vector<eng::Handle<BuyProductsUnit>> _productsListDisabled;
};
