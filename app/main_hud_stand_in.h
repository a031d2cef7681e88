#pragma once
// A plain "MainHUD" window (the player's name, level and balance) that the start-up's hand-over shows
// until the real main HUD is built.
#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng::ui {
class Text;
}

class MainHudStandIn : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "MainHudStandIn";
  static void Register();

  void Show(Callback onDone = {}) override;

  eng::Handle<eng::ui::Text> _profileText;
};
