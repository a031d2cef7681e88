/*
 * Gives the shared replacement rule this layer's own static handle and spawner, so its current
 * window is tracked apart from other layers.
 */
#include "core/ui/main_layer_controller.h"

eng::Handle<AbstractWindow> MainLayerController::_actualWindow;

void MainLayerController::ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart, Callback onDone) {
  ReplaceWindow(_actualWindow, windowName, std::move(onStart), std::move(onDone), SpawnWindow);
}

AbstractWindow* MainLayerController::SpawnWindow(const std::string& windowName, Callback onDone) {
  return SpawnAsActual(windowName, std::move(onDone), _actualWindow);
}
