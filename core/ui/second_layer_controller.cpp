/*
 * Applies the shared replacement rule to a static handle of its own and adds a hide that needs no
 * successor window.
 */
#include "core/ui/second_layer_controller.h"

eng::Handle<AbstractWindow> SecondLayerController::_actualWindow;

void SecondLayerController::ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart, Callback onDone) {
  ReplaceWindow(_actualWindow, windowName, std::move(onStart), std::move(onDone), SpawnWindow);
}

void SecondLayerController::HideWindow(Callback onStart, Callback onDone) {
  Call(onStart);
  // Looked up after onStart, which may itself have changed the current window.
  if (AbstractWindow* window = ActualWindow()) {
    window->Hide(std::move(onDone));
    return;
  }
  Call(onDone);
}

AbstractWindow* SecondLayerController::SpawnWindow(const std::string& windowName, Callback onDone) {
  return SpawnAsActual(windowName, std::move(onDone), _actualWindow);
}
