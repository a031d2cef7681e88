#pragma once
// Keeps the debug panels' status lines current: the watched building, the parse count, the request queue,
// the test accounts, and the page shown.
#include <vector>

#include "admin/action_debug.h"
#include "admin/multi_login.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

class DebugPanelView : public eng::Component {
 public:
  void Update() override;
  // Shows page index, hides the others; the panel's toggle hides them all.
  void ShowPage(size_t index);
  void TogglePanel();

  eng::Handle<ActionDebug> _actions;
  eng::Handle<MultiLogin> _accounts;
  eng::Handle<eng::ui::Text> _status;
  eng::Handle<eng::GameObject> _panel;
  std::vector<eng::Handle<eng::GameObject>> _pages;
};
