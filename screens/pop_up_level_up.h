#pragma once
// The level-up pop-up ("LevelUpMessage"), shown two seconds after each level change.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"

namespace eng::ui {
class Button;
class Text;
}

class PopUpLevelUp : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpLevelUp";

  // Stops a pending fill and starts one on the shared host that waits until a level-up pop-up that was not
  // open at this call is open, and then writes the player's level into it.
  static void InitLate();

  void Show(Callback onDone = {}) override;
  void SetLevel(int level);

  eng::Handle<eng::ui::Text> _levelText;     // set by the template
  eng::Handle<eng::ui::Button> _hideButton;  // set by the template

 private:
  static eng::Task FillLate(std::vector<int> openBefore);
  static eng::TaskHandle _fillLate;
};
