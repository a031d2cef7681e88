#pragma once
// The pop-up "CustomPerkPrice": the export side of one produced line of the selected own building (stock,
// region market, buyer and what the alliance yields a day) and its sale price within the perk's band.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace eng::ui
class SwipeHider;

class PopUpCustomPerkPrice : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpCustomPerkPrice";
  static inline eng::Handle<PopUpCustomPerkPrice> Instance;

  // The price band of a catalogue perk: cost minus / plus a fifth, rounded outwards.
  PopUpCustomPerkPrice() { _ticks = true; }

  static int MinPrice(const PerksCatalogController::Perk& catalogPositivePerk);
  static int MaxPrice(const PerksCatalogController::Perk& catalogPositivePerk);

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  void Init(const std::string& perkPositiveId);
  // Refills for the stored line; the building merge calls it when the selected building changes.
  void Init();
  // Moves the price by delta within the band; fake: follows the slider on screen without sending.
  void ChangeCost(int delta, bool fake);
  void ChangeCost(bool isAdded) { ChangeCost(isAdded ? 1 : -1, false); }

  void Update() override;

  eng::ui::Button* GetLarggerPriceButton() const { return _moreButton.get(); }
  eng::ui::Button* GetSmallerPriceButton() const { return _lessButton.get(); }
  eng::ui::Button* GetSellButton() const { return _sellButton.get(); }
  eng::ui::CanvasGroup* priceChangerCanvas() const { return _priceChangerGroup.get(); }
  // The rectangle of the price changer; none without one.
  eng::ui::RectTransform* GetPriceGroup() const;
  bool IsWarningShown() const { return _isShowed; }

  // Template wiring.
  std::string _warningMessageAfterChangePrice, _warningMessageAfterBreakAlliance;
  eng::Color _redTextColor{0.9f, 0.22f, 0.2f, 1}, _greyTextColor{0.62f, 0.62f, 0.66f, 1},
      _greenTextColor{0.3f, 0.8f, 0.38f, 1}, _blackTextColor{0.08f, 0.08f, 0.1f, 1},
      _yellowTextColor{0.95f, 0.8f, 0.25f, 1};
  // The unsold goods' picture for a buyer that takes them well, fairly and badly.
  std::string _goodSprite, _defaultSprite, _badSprite;
  eng::Handle<eng::ui::Text> _buildNameText, _countText, _buyerText, _saleOfGoodsText, _unsoldLabel, _unsoldText,
      _onePriceText, _perDayText, _perDayLabel, _currentPriceText, _minPriceText, _maxPriceText, _minPriceSmallText,
      _maxPriceSmallText, _unlockLevelText, _marketAvgText, _marketSuppliedText, _marketDemandedText;
  eng::Handle<eng::ui::Image> _exportImage, _importImage, _exportFill, _unsoldImage;
  eng::Handle<eng::GameObject> _noAllianceGO, _goodAllianceGO, _badAllianceGO, _allianceInfoGO, _infoGroupGO,
      _priceChangerObjects, _priceDimmers;
  eng::Handle<eng::ui::CanvasGroup> _priceChangerGroup;
  eng::Handle<eng::ui::Slider> _priceSlider;
  eng::Handle<eng::ui::Button> _lessButton, _moreButton, _sellButton, _breakAllianceButton, _infoButton;
  // Each tooltip button shows or hides every tooltip object.
  std::vector<eng::Handle<eng::ui::Button>> _tooltipButtons;
  std::vector<eng::Handle<eng::GameObject>> _tooltipObjects;
  eng::Handle<SwipeHider> _hider;

 private:
  // The stored line, its catalogue perk and the selected building; false (logged) when one is gone.
  bool Read(BuildsController::Positive& line, PerksCatalogController::Perk& perk, std::string& buildId) const;
  void ApplyPrice(int price, bool fake, const std::string& buildId);
  void FillAlliance(const BuildsController::Positive& line, const PerksCatalogController::Perk& perk);
  // How well the buyer takes the stock: the unsold picture, its tint and label, and the alliance mark.
  void FillUnsold(const BuildsController::Positive& line, const PerksCatalogController::Perk& perk);
  void AskBreakAlliance();

  std::string _perkPositiveId;
  bool _isShowed = false;
  bool _confirmChanging = false;
  bool _gone = false;
};
