#pragma once
// The avatar dialog ("ProfilePicChangeDialog", pop-up layer): a grid of avatar toggles that pick the
// player's avatar; the close button and the background both save the pick and then close the dialog,
// whether or not the server took it.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class PopUpProfilePicChangeDialog : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpProfilePicChangeDialog";
  static constexpr const char* kWindowName = "ProfilePicChangeDialog";

  // The shown dialog; none when none is shown.
  static inline eng::Handle<PopUpProfilePicChangeDialog> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  // Set by the template.
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::ui::Button> _hideBg;

 private:
  void SaveAndHide();
};
