#pragma once
// The rent owner screen "ExpandedRentOwner" on the main layer: one rent point of the player's street with its
// daily price and the buttons that change it, and either the rental requests for the free point, each with
// its accept button, or the tenant of the occupied point with the evict button.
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
class RentRequestUnitOwner;
class SwipeHider;

class SecondExpandedRentOwner : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondExpandedRentOwner";
  static constexpr const char* kWindowName = "ExpandedRentOwner";
  static inline eng::Handle<SecondExpandedRentOwner> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void OnDisable() override;

  // A free rent point of the player's street, with its requests.
  void InitAsCatalog(BuildPoint* buildPoint);
  // A rent point with a tenant's building.
  void InitAsActiveRequest(BuildPoint* buildPoint);
  void UpdatePrice();
  // The first change-price button that is shown, else the first one.
  eng::ui::Button* GetChangeRentButton() const;
  const std::vector<eng::Handle<RentRequestUnitOwner>>& Units() const { return _currentUnits; }

  eng::Handle<BuildPoint> MyBuildPoint;

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<SwipeHider> _hider;
  eng::Handle<eng::GameObject> _setPriceObject, _editPriceObject, _noRequetsContainer, _requestsContainer;
  std::vector<eng::Handle<eng::ui::Button>> _changeRentButtons;
  eng::Handle<eng::ui::Text> _currentRentText;
  // The row cloned under _unitsParent, whose width follows the rows.
  eng::Template _defaultUnit;
  eng::Handle<eng::ui::RectTransform> _unitsParent;
  float _defaultUnitScale = 80;

 private:
  void ClearUnits();
  RentRequestUnitOwner* AddUnit();
  void SetUnitsWidth();

  std::vector<eng::Handle<RentRequestUnitOwner>> _currentUnits;
  bool _listenStreetController = false;
  // Tells a reply of an earlier fill from the current one.
  int _fill = 0;
};
