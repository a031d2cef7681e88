#pragma once
// The level-up pop-up ("LevelUpMessage", pop-up layer), shown two seconds after each level change; several
// changes within the delay end in one pop-up with the newest level.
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
  static constexpr const char* kWindowName = "LevelUpMessage";
  static constexpr float kDelay = 2;

  // The shown pop-up (the last one shown); none when none is shown.
  static inline eng::Handle<PopUpLevelUp> Instance;

  // What a level change does: asks the pop-up layer for the pop-up kDelay seconds later (a newer request
  // replaces a pending one) and fills it once it is there.
  static void ShowLate();
  // Stops a pending fill and starts one on the shared host that waits until a level-up pop-up that was not
  // open at this call is open, and then writes the player's level into it.
  static void InitLate();

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Init();
  void Init(int levelReached);

  eng::Handle<eng::ui::Text> _levelReachedTextArea;  // set by the template
  eng::Handle<eng::ui::Button> _hideButton;          // set by the template

 private:
  static eng::Task FillLate(std::vector<int> openBefore);
  static eng::TaskHandle _initCoroutine;
};
