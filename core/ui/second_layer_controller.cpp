#include "core/ui/second_layer_controller.h"

#include "engine/core/resources.h"
#include "engine/text/string_format.h"

eng::Handle<AbstractWindow> SecondLayerController::_actualWindow;

void SecondLayerController::ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart, Callback onDone) {
  ReplaceWindow(_actualWindow, windowName, std::move(onStart), std::move(onDone), SpawnWindow);
}

void SecondLayerController::HideWindow(Callback onStart, Callback onDone) {
  Call(onStart);
  if (AbstractWindow* window = ActualWindow()) {
    window->Hide(std::move(onDone));
    return;
  }
  Call(onDone);
}

AbstractWindow* SecondLayerController::SpawnWindow(const std::string& windowName, Callback onDone) {
  if (!eng::Resources::Contains(kResourceFolder + windowName))
    eng::Log::Error(eng::Format("There is no {0} in {1}", windowName, "Resources/UI/"));
  return SpawnAsActual(windowName, std::move(onDone), _actualWindow);
}
