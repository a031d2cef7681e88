#pragma once
// A perk chip: the perk's icon and name, the icon of its counterpart and a count. On a store card it shows
// what the building type produces or needs; as a button it is one of the store's filter chips.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class BuildingHUDPerkUnit : public eng::Component {
 public:
  static constexpr const char* kClassName = "BuildingHUDPerkUnit";

  BuildingHUDPerkUnit() { _ticks = false; }

  void Init(const std::string& catalogPerkId, int maxCount, bool positive);
  // A need: its count is the integer value of its decimal text.
  void Init(const BuildsCatalogController::BuildType::Perks::Negative& negativePerk);
  void Init(const BuildsCatalogController::BuildType::Perks::Positive& positivePerk);
  // A filter chip: count -1, the button bound to Click.
  void InitAsButton(const std::string& catalogPerkId, bool positive, bool clickedNow);
  // Toggles the chip and raises OnClick when it is now clicked, else OnDeclick.
  void Click();
  bool IsClicked() const { return _clicked; }

  // The integer value of a need's count text; 0, with a log line, when it is not a decimal integer.
  static int NeedCount(const std::string& text);

  eng::Event<> OnClick;
  eng::Event<> OnDeclick;

  // Set by the template; all but the label and the icon are optional.
  eng::Handle<eng::ui::Text> _label;
  eng::Handle<eng::ui::Image> _image;
  eng::Handle<eng::ui::Image> _antipodImage;
  eng::Handle<eng::ui::Text> _maxCount;
  eng::Handle<eng::ui::Button> _button;
  eng::Handle<eng::GameObject> _cta;

  std::string PerkCatalogId;
  PerksCatalogController::Perk CatalogPerk;

 private:
  void ShowClicked();

  bool _clicked = false;
};
