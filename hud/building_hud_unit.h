#pragma once
// A card of the building store: one catalogue building type with its picture, price, building time, rents,
// capacity, level requirement, produced and needed perks and the buy button, with a back face for the
// description. The luxury variant is sold for real money until the player has bought it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/task.h"
#include "game/builds_catalog_controller.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

class BuildingHUDUnit : public eng::Component {
 public:
  static constexpr const char* kClassName = "BuildingHUDUnit";
  static constexpr const char* kWaiterPath = "UI/Waiter";
  using BuildType = BuildsCatalogController::BuildType;

  // The card shown as selected; at most one.
  static eng::Handle<BuildingHUDUnit> SelectedUnitUI;

  BuildingHUDUnit() { _ticks = true; }

  void Init(const BuildType& buildType);
  void InitBuildInfo(const BuildType& buildType);
  void InitPerks(const BuildType& buildType);
  void InitLuxorPart(const BuildType& buildType);
  void Select();
  void Deselect();
  // Orders the building on the selected free point; the store closes after the reply when asked to.
  void Buy(bool hideWindowAfterBuild);
  // Turns the card to its other face; nothing while a turn runs.
  void Flip();
  bool IsFlipping() const { return _flipProcess.IsRunning(); }
  bool IsFlipped() const { return _flip; }
  // Interactable exactly when the order could go out now (a luxury card not bought opens its purchase).
  void CheckButton();

  eng::ui::Button* GetBuyButton() const { return _buyButton.get(); }
  bool IsLuxorUnit() const { return _luxoryUnit; }
  bool IsPurchased() const { return _purchased; }
  const BuildType& GetCatalogItem() const { return CatalogItem; }

  void Update() override { CheckButton(); }

  // Set by the template; the level dimmer and level text are optional.
  eng::Handle<eng::GameObject> _selectedRoot;
  eng::Handle<eng::ui::Text> _name;
  eng::Handle<eng::ui::Image> _image;
  eng::Handle<eng::ui::Image> _configuration;
  eng::Handle<eng::ui::Text> _price;
  eng::Handle<eng::ui::Text> _time;
  eng::Handle<eng::ui::Button> _buyButton;
  eng::Handle<eng::ui::Button> _showInfo;
  eng::Handle<eng::GameObject> _levelDimmer;
  eng::Handle<eng::ui::Text> _levelValue;
  eng::Handle<eng::ui::Text> _landRentValue;
  eng::Handle<eng::ui::Text> _capacityValue;
  eng::Handle<eng::ui::Text> _feePerDwellerValue;
  eng::Handle<eng::ui::Text> _description;
  eng::Handle<eng::ui::Button> _hideInfo;
  // Chip templates, cloned under their parents.
  eng::Template _positivePerkToClone;
  eng::Handle<eng::Transform> _positivePerksParent;
  eng::Template _negativePerkToClone;
  eng::Handle<eng::Transform> _negativePerksParent;
  eng::Handle<eng::ui::RectTransform> _frontTransform;
  eng::Handle<eng::ui::RectTransform> _backTransform;
  float _tranzitionTime = 0.5f;
  // Land rent and building time of the ordinary counterpart of a luxury type.
  eng::Handle<eng::ui::Text> _analogLandRentValue;
  eng::Handle<eng::ui::Text> _analogTime;
  // Set on the luxury card template.
  bool _luxoryUnit = false;
  // The picture of a type without its own.
  std::string _defaultImage;

  BuildType CatalogItem;

 private:
  eng::Task FlipProcess(eng::Handle<eng::ui::RectTransform> from, eng::Handle<eng::ui::RectTransform> to);
  void BindBuyButton(std::function<void()> action);

  bool _flip = false;
  bool _purchased = false;
  eng::TaskHandle _flipProcess;
};
