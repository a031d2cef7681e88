#pragma once
// The pop-up "CreateAllianceDialog": confirms a standing supply link from a supplier's produced line to the
// first need of the selected building, with the need's period against the supplier's time for the count and
// what the link costs per game day.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

class PopUpCreateAllianceDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpCreateAllianceDialog";
  static constexpr const char* kWindowName = "CreateAllianceDialog";
  static inline eng::Handle<PopUpCreateAllianceDialog> Instance;

  // Money per game day: day length / supplier-perk duration × price, rounded; 0 without a duration.
  static int TotalPerDay(float dayDuration, int64_t supplierDuration, int64_t price);

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init(const std::string& positivePerkId, const std::string& positivePerkBuildId);
  void Init();

  eng::ui::Button* GetHideButton() const { return _hideButton.get(); }
  eng::ui::Button* GetAllianceButton() const { return _allianceButton.get(); }

  // Template wiring.
  eng::Handle<eng::ui::Button> _hideButton, _allianceButton;
  eng::Handle<eng::ui::Image> _needImage, _supplierImage;
  eng::Handle<eng::ui::Text> _requiredQuantityText, _amountText, _onePriceText, _totalPerDayText, _needPeriodText,
      _purchaseLabel, _purchaseValue, _problemText, _costText;

 private:
  void Confirm();

  std::string _positivePerkId;
  std::string _positivePerkBuildId;
  eng::Color _noProblemColor{0, 0, 0, 1};
  eng::Color _problemColor{1, 0, 0, 1};
};
