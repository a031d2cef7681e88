#pragma once
// The need and alliance panel "PerkingUI" on the second layer, over the own-building screen: the first need of
// the selected building with its period and fill, its supplier (an alliance) with counts, prices, the money per
// game day and four quality checks, the region's candidate suppliers, a one-off purchase and the way to the
// store filtered for the need.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "core/util/level_lock.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/math/color.h"
#include "game/builds_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui
class PerkingHUDSourceUnit;
class SwipeHider;

class SecondPerkingUI : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondPerkingUI";
  static constexpr const char* kWindowName = "PerkingUI";
  static inline eng::Handle<SecondPerkingUI> Instance;

  struct PerkQuality {
    eng::Handle<eng::ui::Image> _image;
    eng::Handle<eng::ui::Text> _textArea;
    void SetColors(eng::Color imageColor, eng::Color textColor) const;
    void SetCheckSprite(const std::string& sprite) const;
  };

  // The box about one candidate supplier.
  struct PerkInfo {
    eng::Handle<eng::GameObject> _root;
    eng::Handle<eng::ui::Text> _perkNameTextArea, _ownerNameTextArea, _ownerPlaceTextArea, _ownerRatingTextArea,
        _buildNameTextArea, _dwellersValueTextArea, _perksCountTextArea, _perksProductionTimeTextArea;
    eng::Handle<eng::ui::Image> _perkImage;
    eng::Handle<eng::ui::Button> _hideButton;
    void Init(const std::string& perkId, const std::string& buildId);
  };

  SecondPerkingUI() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Fills the panel for the selected building's first need and asks for the region's suppliers.
  void Init();
  void InitPerkInfo(const std::string& perkId, const std::string& buildId) { _perkInfo.Init(perkId, buildId); }
  static void GoToStore(const std::string& negativeCatalogPerkId);
  // How long the need's supplier takes for the needed count: "∞" while it has no active dwellers.
  static std::string GetPerkCreatingTimeText(const BuildsController::Negative& negativePerk);
  // "Bad" below 0.5, "Good" from 1, "Norm" between.
  static std::string RatingText(float rating);
  void Update() override;

  eng::ui::RectTransform* GetHideButton() const { return _hideButtonOrigin.get(); }
  eng::ui::Button* GetBuyProductsButton() const { return _buyProductsButton.get(); }
  const std::vector<eng::Handle<PerkingHUDSourceUnit>>& GetAllPerks() const { return _allPerks; }
  eng::ui::Image* GetSwipeHandlerImage() const { return _swipeHandlerImage.get(); }
  eng::ui::Button* GetFullScreenButton() const { return _fullScreenButton.get(); }
  bool IsPerking() const;
  // The make-alliance button of the best counted supplier row; none when no row counts.
  eng::GameObject* GetPerkingArea(bool containsPlayer, bool containsEnemy) const;

  // Template wiring.
  eng::Handle<SwipeHider> _hideButton;
  eng::Handle<eng::ui::RectTransform> _hideButtonOrigin;
  PerkInfo _perkInfo;
  eng::Handle<eng::ui::Text> _buildNameTextArea, _badTimeProductionTextArea, _goodTimeProductionTextArea;
  eng::Handle<eng::ui::Image> _placeForGoodPerkImage, _badPerkImage, _goodPerkImage, _badPerkFillerImage,
      _goodPerkFillerImage;
  std::vector<eng::Handle<eng::ui::Button>> _breakAllianceButtons;
  eng::Handle<eng::GameObject> _noAllianceGO, _badAllianceGO, _goodAllianceGO, _goodPerkTimerRootGO, _allianceInfoRootGO;
  eng::Handle<eng::ui::Text> _amountValueTextArea, _priceValueTextArea, _totalPriceValueTextArea, _totalPerDayLabelTextArea;
  eng::Color _defaultTotalPerDayColor{0, 0, 0, 1}, _mineTotalPerDayColor{0, 1, 0, 1};
  eng::Color _defaultTextColor = eng::Color::white(), _goodTextColor = eng::Color::white(),
             _badTextColor = eng::Color::white(), _defaultImageColor = eng::Color::white(),
             _goodImageColor = eng::Color::white(), _badImageColor = eng::Color::white();
  std::string _checkSprite, _uncheckSprite;
  PerkQuality _allianceQuality, _mainQuality, _productionTimeQuality, _dwellersAmmountQuality, _productsAmmountQuality;
  eng::Handle<eng::ui::Button> _toolTipButton;
  eng::Handle<eng::GameObject> _toolTipRootGO;
  eng::Handle<eng::ui::Button> _toolTipHideButton, _buyProductsButton, _partnerInfoButton;
  eng::Template _defaultPerkGO;
  eng::Handle<eng::Transform> _perksParent;
  eng::Handle<eng::GameObject> _goToStorePlane;
  eng::Handle<eng::ui::Button> _goToStoreButton;
  eng::Handle<eng::GameObject> _emptyPerksMessageGO;
  eng::Handle<eng::ui::Image> _swipeHandlerImage;
  eng::Handle<eng::ui::Button> _fullScreenButton;
  LevelLock _buyProducts;
  eng::Handle<eng::ui::Text> _buyProductsLevel;

 private:
  void FillAlliance(const BuildsController::Build& b, const BuildsController::Negative& n,
                    const std::string& supplyName);
  void FillNoAlliance();
  void AskBreakAlliance() const;
  void AskOffers(const std::string& catalogPerkId);
  static void GoToPartner(const std::string& owner, int x, int y);

  std::vector<eng::Handle<PerkingHUDSourceUnit>> _allPerks;
  // The building and the need as read at the last fill.
  std::string _buildId;
  BuildsController::Negative _need;
  bool _gone = false;
};
