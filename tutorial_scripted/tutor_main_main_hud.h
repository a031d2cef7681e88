#pragma once
// The main HUD's stand-in while the first building is bought ("TutorMainMainHUD", main layer): its buttons
// and blocks come with the template and do nothing of their own.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
}  // namespace eng::ui

class TutorMainMainHUD : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "TutorMainMainHUD";
  static constexpr const char* kWindowName = "TutorMainMainHUD";

  // Set by the template.
  eng::Handle<eng::ui::Button> _goToHomeButton, _settingsButton, _buildingButton;
  eng::Handle<eng::GameObject> _touchPadGO, _moneyBlock;
};
