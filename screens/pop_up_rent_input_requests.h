#pragma once
// The pop-up "PopUpRentInputRequests": an owner's list of the incoming requests beside the rent owner screen.
// The scene opens it by name and fills it.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"

namespace eng::ui {
class Button;
class RectTransform;
class Text;
}  // namespace eng::ui
class RentRequestUnitOwner;
class SecondExpandedRentOwner;

class PopUpRentInputRequests : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpRentInputRequests";
  static constexpr const char* kWindowName = "PopUpRentInputRequests";
  static inline eng::Handle<PopUpRentInputRequests> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // The price and the rental orders of the owner screen's point, whose rows close this pop-up and the screen.
  void Init(SecondExpandedRentOwner* secondExpandedRentOwner);
  void ClearUnits();
  const std::vector<eng::Handle<RentRequestUnitOwner>>& Units() const { return _currentUnits; }

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Text> _currentRentaText;
  eng::Template _defaultUnit;
  eng::Handle<eng::ui::RectTransform> _unitsParent;
  float _defaultUnitScale = 80;

 private:
  std::vector<eng::Handle<RentRequestUnitOwner>> _currentUnits;
};
