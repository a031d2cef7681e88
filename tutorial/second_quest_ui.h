#pragma once
// The quest window ("QuestUI", main layer): the player's quests; its back button returns to the main HUD.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Button;
}

class SecondQuestUI : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondQuestUI";
  static constexpr const char* kWindowName = "QuestUI";

  void Show(Callback onDone = {}) override;

  eng::Handle<eng::ui::Button> _backButton;  // set by the template
};
