#pragma once
// The building store ("BuildingHUD", main layer): every building type the player may build as a card in a
// horizontal carousel. The card nearest the middle is selected, its placement ghost stands on the free
// plot the map input chose, and its buy button builds it there. A bar of perk chips filters the cards, in
// the solve-problem mode by a needed perk (the types producing what satisfies it) or in the find-products
// mode by a produced perk. Tutorials restrict the store to given types and read its cards and buttons.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/builds_catalog_controller.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui
class BuildingHUDPerkUnit;
class BuildingHUDUnit;
class CustomScrooller;
class SwipeHider;

class MainBuildingHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainBuildingHUD";
  static constexpr const char* kWindowName = "BuildingHUD";
  // Below this content speed (local units per second) the carousel snaps to the selected card.
  static constexpr float kSnapSpeed = 250;
  using BuildType = BuildsCatalogController::BuildType;
  using PerkIds = std::optional<std::vector<std::string>>;

  // The shown store; none when no store is shown.
  static eng::Handle<MainBuildingHUD> Instance;
  // Types reserved for tutorials: no card unless a tutorial names them as first builds.
  static const std::vector<std::string> TutorBuilds;
  // Types sold as luxury packs.
  static const std::vector<std::string> LuxorBuilds;

  MainBuildingHUD() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Shows "MainHUD" in the store's place; the swipe-down panel's action.
  void HideToMainHud();

  // Rebuilds every card; none: no perk filter.
  void Init(const PerkIds& positivePerksIds);
  // The cards of the types that produce what satisfies the needed perk.
  void InitFromNegative(const std::string& negativePerkCatalogId);
  // Rebuilds the chip bar for the current mode.
  void InitSorting();
  void SetSotringType(bool solveProblem);
  bool IsSolveProblem() const { return _isSolveProblem; }

  static bool FilterByTutorialBuilds(const BuildType& buildType);
  static void FilterByLuxorBuilds(const BuildType& buildType, bool& isLuxor, bool& purchased);
  static bool FilterByPositivePerk(const BuildType& buildType, const PerkIds& positivePerksIds);
  void ClearPerkUnits();
  void TurnOnAllPerkUnits();
  // Only the chip of that perk stays active.
  void TurnOffAllPerkUnits(const std::string& toAvoid);

  // Tutorial hooks.
  void SetFirstBuilds(const std::vector<std::string>& buildIds, bool showOnlyThis, bool hideSorting);
  void ShowOnlyThis(int count, bool ignoreLuxor);
  void ForcedPerkSet(const std::string& perkTypeId, bool solveProblem);
  BuildingHUDUnit* GetBuildUnit(int number) const;
  BuildingHUDUnit* GetCurrentBuildUnit() const { return _nearestBuildingHUDUnit.get(); }
  // The buy button of the first card of the type; the first card's when no card has it; none without cards.
  eng::ui::Button* GetBuyButton(const std::string& buildCatalogId) const;
  eng::ui::RectTransform* GetTouchpadRectTransform() const { return _touchPadRectTransform.get(); }
  eng::ui::Image* GetSwipeHiderImg() const { return _swipeHiderImg.get(); }

  // The active cards in display order, and the chips now shown.
  std::vector<BuildingHUDUnit*> ActualUnits() const;
  const std::vector<eng::Handle<BuildingHUDPerkUnit>>& PerkUnits() const { return _perkUnits; }

  void OnDisable() override;
  void Update() override;

  // Set by the window template.
  eng::Handle<eng::ui::Button> _solveProblemButton;
  eng::Handle<eng::ui::Text> _solveProblemLabel;
  eng::Handle<eng::ui::Button> _findProductsButton;
  eng::Handle<eng::ui::Text> _findProductsLabel;
  eng::Color _activeLabelColor = eng::Color::white();
  eng::Color _disabledLabelColor = eng::Color::white();
  // The filter chip, cloned under its parent.
  eng::Template _negativeUnitToClone;
  eng::Handle<eng::Transform> _perkUnitsParent;
  std::vector<eng::Handle<eng::GameObject>> _sortingRoots;
  // Ordinary and luxury cards, cloned under the carousel content.
  eng::Template _defaultStoreUnitUI;
  eng::Template _luxoryStoreUnitUI;
  eng::Handle<eng::Transform> _storeUnitsParent;
  eng::Handle<eng::ui::Image> _swipeHiderImg;
  eng::Handle<SwipeHider> _swipeHider;
  eng::Handle<CustomScrooller> _scrolRect;
  float _offsetScrollX = 0.1f;
  float _lerpSmooth = 6;
  eng::Handle<eng::ui::RectTransform> _touchPadRectTransform;
  eng::Handle<eng::ui::HorizontalLayoutGroup> _layoutGroup;

 private:
  // Ascending minimum level, first builds in front, unbought luxury cards at the end.
  void OrderCards(const std::vector<BuildingHUDUnit*>& firstBuilds, const std::vector<BuildingHUDUnit*>& unboughtLuxury);
  void OrderPerkUnits();
  void ReadActualUnits();
  void ClickChip(const std::string& perkId);
  eng::Task ShowOnlyThisAfterFrame(int count);

  static const std::vector<std::string> _perksToIgnore;

  std::vector<eng::Handle<BuildingHUDPerkUnit>> _perkUnits;
  bool _isSolveProblem = true;
  eng::Vector2 _scrollVelocity;
  std::vector<std::string> _firstBuildIds;
  bool _displayOnlyFirstBuilds = false;
  std::vector<eng::Handle<BuildingHUDUnit>> _allStoreUnitsUI;
  std::vector<eng::Handle<BuildingHUDUnit>> _allStoreUnitsUIActual;
  eng::Handle<BuildingHUDUnit> _oldNearestBuildingHUDUnit;
  eng::Handle<BuildingHUDUnit> _nearestBuildingHUDUnit;
};
