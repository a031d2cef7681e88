#pragma once
// The pop-up "SellingDialog": sells stock of a produced line to the transport centre at half its catalogue cost.
#include <string>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Slider;
class Text;
}  // namespace eng::ui

class PopUpPerkSellDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpPerkSellDialog";
  static constexpr const char* kWindowName = "SellingDialog";
  static inline eng::Handle<PopUpPerkSellDialog> Instance;

  // What one unit and count units pay at the transport centre, rounded half to even.
  static int PriceForOne(int cost);
  static int PriceForAll(int cost, int count);

  PopUpPerkSellDialog() { _ticks = true; }

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init(const std::string& buildId, const std::string& perkId);
  void AddCount();
  void ReduceCount();
  void Update() override;

  eng::ui::Button* GetSellButton() const { return _sellButton.get(); }
  int GetCount() const { return perkCount; }

  // Template wiring.
  eng::Handle<eng::ui::Button> _hideButton, _addButton, _reduceButton, _sellButton;
  eng::Handle<eng::ui::Slider> _slider;
  eng::Handle<eng::ui::Text> _minText, _maxText, _currentText, _priceForOneText, _priceForAllText;

 private:
  void Sell();

  std::string buildId;
  std::string perkId;
  int perkCount = 0;
};
