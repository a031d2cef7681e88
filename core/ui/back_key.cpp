/*
 * Turns a press of Escape into the same click or press event that the close control itself raises,
 * so the usual closing code runs. CloseTopWindow picks a single target, and when that target
 * cannot be closed the key does not fall through to what lies beneath.
 */
#include "core/ui/back_key.h"

#include "core/ui/abstract_window.h"
#include "core/ui/swipe_hider.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace {
int SortingOrder(const eng::Component& c) {
  const auto* canvas = c.gameObject()->GetComponent<eng::ui::Canvas>();
  // A window without a canvas on its own object ranks as order 0.
  return canvas ? canvas->sortingOrder() : 0;
}

bool Shown(const eng::ui::Button* button) { return button && button->gameObject()->activeInHierarchy(); }

bool CloseDialog(YesNoDialog& dialog) {
  // A button under an inactive parent counts as hidden too, and the background is tried next.
  if (eng::ui::Button* no = dialog.GetNoButton(); Shown(no)) {
    no->onClick.Invoke();
    return true;
  }
  if (eng::ui::Button* beside = dialog._backgroundButton.get(); Shown(beside)) {
    beside->onClick.Invoke();
    return true;
  }
  return false;
}

bool CloseWindow(AbstractWindow& window) {
  if (auto* hider = window.gameObject()->GetComponentInChildren<SwipeHider>()) {
    hider->OnPressed.Raise();
    return true;
  }
  eng::Log::Info("Back: " + window.gameObject()->name() + " has no close control");
  return false;
}
}  // namespace

bool BackKey::CloseTopWindow() {
  // Dialogs stand over every window; the latest one is on top.
  if (YesNoDialog* dialog = YesNoDialog::GetLastInstance()) return CloseDialog(*dialog);
  // The window drawn last: the highest sorting order, the latest shown among equals.
  AbstractWindow* top = nullptr;
  // For orders 5, 7, 7 in registry order, the first 7 replaces the 5 and the second replaces the
  // first, because equal orders also win.
  for (AbstractWindow* window : AbstractWindow::GetCurrentWindows())
    if (!top || SortingOrder(*window) >= SortingOrder(*top)) top = window;
  return top && CloseWindow(*top);
}

void BackKey::Update() {
  // GetKeyDown reports only the frame of the press, so holding the key closes one window, not a
  // whole stack.
  if (eng::Input::GetKeyDown(eng::KeyCode::Escape)) CloseTopWindow();
}
