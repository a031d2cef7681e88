#pragma once
// The journal window ("JournalHUD"): today's net money change and the buttons to the expanded journal,
// the event log and a rewarded advert.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class SwipeHider;

class MainJournalHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainJournalHUD";
  static inline eng::Handle<MainJournalHUD> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  // Back to the main HUD, which replaces this window.
  static void BackToMainHud();
  eng::ui::Button* GetMoreInfoButton() const { return _moreInfoButton.get(); }

  // The rewarded-advert question; onDone runs once the server has started the advert view, and the
  // question closes then.
  static void ShowAds(Callback onDone);
  // "+ $250.00", "- $0.00": the sign, " $" and the amount with two decimals.
  static std::string TotalText(int64_t total);

  // Set by the template.
  eng::Handle<SwipeHider> _swipeHider;
  eng::Handle<eng::ui::Button> _adsButton, _moreInfoButton, _eventsButton;
  eng::Handle<eng::ui::Text> _totalIncomeTextArea;
};
