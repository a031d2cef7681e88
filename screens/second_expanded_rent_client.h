#pragma once
// The rent client screen "ExpandedRentClient" on the main layer: a free rent point of another player's street
// with its daily price and the building types the player may ask to put there, or his pending request; a
// point without a price shows only the no-price mark.
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class RectTransform;
class Text;
}  // namespace eng::ui
class BuildPoint;
class RentRequestUnitClient;
class SwipeHider;

class SecondExpandedRentClient : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondExpandedRentClient";
  static constexpr const char* kWindowName = "ExpandedRentClient";
  static inline eng::Handle<SecondExpandedRentClient> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  void Init(BuildPoint* buildPoint);
  void ClearUnits();
  // Switches the rows' request buttons on or off.
  void SetRequestsInteractable(bool interactable);
  const std::vector<eng::Handle<RentRequestUnitClient>>& Units() const { return _currentUnits; }

  eng::Handle<BuildPoint> MyBuildPoint;

  // Set by the template; _hideButton is the template's own.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<SwipeHider> _hider;
  eng::Handle<eng::ui::Text> _currentRentaText;
  eng::Handle<eng::GameObject> _rentaPriceContainer, _hereUCanBuild, _listContainer, _nanRenta;
  // The row cloned under _unitsParent, whose width follows the rows.
  eng::Template _defaultUnit;
  eng::Handle<eng::ui::RectTransform> _unitsParent;
  float _defaultUnitScale = 400;

 private:
  void FillOrders(const std::vector<std::string>& requested, bool pending);

  std::vector<eng::Handle<RentRequestUnitClient>> _currentUnits;
  int _fill = 0;
};
