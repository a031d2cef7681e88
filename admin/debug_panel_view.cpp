/*
 * Rebuilds a status text on every update from the sources that are set, and switches the panel and
 * its pages on and off. Every handle is tested first, so a panel can have an action source, an
 * account source or neither.
 */
#include "admin/debug_panel_view.h"

#include <string>

#include "engine/core/game_object.h"

namespace {
std::string AccountLines(const MultyLoginContainer& container) {
  // A list that is absent and a list that is empty read the same here.
  if (!container.loginContainers || container.loginContainers->empty()) return "No test accounts";
  std::string lines;
  for (size_t i = 0; i < container.loginContainers->size(); ++i) {
    const auto& entry = (*container.loginContainers)[i];
    // Only whether a password is set is shown, never its text or length.
    lines += (static_cast<int>(i) == container.currentIndex ? "> " : "   ") + std::string(entry.label.Text()) + "  " +
             std::string(entry.login.Text()) + "  " + (entry.pass.Text().empty() ? "(no password)" : "********") + "\n";
  }
  return lines;
}
}  // namespace

void DebugPanelView::Update() {
  if (!_status) return;
  std::string text;
  if (ActionDebug* actions = _actions.get()) {
    text = "Watched: " + (actions->_buildIdToDebug.empty() ? std::string("none") : actions->_buildIdToDebug) +
           "   Parsed: " + std::to_string(actions->CurrentCount()) + "/" + std::to_string(actions->_goalCount);
    if (actions->_displayRequestQueueInfo) text += "\nQueue: " + actions->_RequestQueueDisplay;
  }
  // Assigns rather than appends, so with both sources set the account list replaces the action
  // lines.
  if (MultiLogin* accounts = _accounts.get()) text = AccountLines(accounts->_multyLoginContainer);
  // An unchanged text is not set again.
  if (_status->text() != text) _status->SetText(text);
}

void DebugPanelView::ShowPage(size_t index) {
  // An index past the last page hides them all.
  for (size_t i = 0; i < _pages.size(); ++i)
    if (_pages[i]) _pages[i]->SetActive(i == index);
}

void DebugPanelView::TogglePanel() {
  if (_panel) _panel->SetActive(!_panel->activeSelf());
}
