#pragma once
// The offer to a player short of money ("SurvivalOfferingDialog", pop-up layer): an advert that pays tarvs, or,
// once an advert was taken from it, a fresh start after a question.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class PopUpSurvivalOfferingDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpSurvivalOfferingDialog";
  static constexpr const char* kWindowName = "SurvivalOfferingDialog";
  // Present once the player took the advert of the offer; the reset button is offered only then.
  static constexpr const char* _firstFailParam = "FirstFail";

  // The shown offer; none when none is shown.
  static inline eng::Handle<PopUpSurvivalOfferingDialog> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  // Set by the template.
  eng::Handle<eng::ui::Button> _watchAddButton;
  eng::Handle<eng::ui::Button> _resetButton;
  eng::Handle<eng::ui::Button> _hideButton;

 private:
  static void WatchAdvert();
  static void AskReset();
};
