/*
 * Puts one resource check in front of three layer controllers: the Show methods ask Available,
 * which asks Exists and logs a miss, and they forward the name only when it succeeds.
 */
#include "hud/window_opener.h"

#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {
bool Available(const std::string& windowName) {
  if (WindowOpener::Exists(windowName)) return true;
  eng::Log::Info("The window " + windowName + " is not in the client yet");
  return false;
}
}  // namespace

bool WindowOpener::Exists(const std::string& windowName) {
  // The folder prefix is added here, so callers pass the bare window name.
  return eng::Resources::Contains(LayerController::kResourceFolder + windowName);
}

void WindowOpener::ShowMain(const std::string& windowName, WindowAction<AbstractWindow> onStart) {
  // When the template is absent, onStart is dropped without being run, so callers cannot count on
  // it.
  if (Available(windowName)) MainLayerController::ShowWindow(windowName, std::move(onStart));
}

void WindowOpener::ShowSecond(const std::string& windowName) {
  if (Available(windowName)) SecondLayerController::ShowWindow(windowName);
}

void WindowOpener::ShowPopUp(const std::string& windowName, WindowAction<AbstractWindow> onStart) {
  if (Available(windowName)) PopUpLayerController::ShowWindow(windowName, std::move(onStart));
}

void WindowOpener::ShowPopUpProtected(const std::string& windowName) {
  if (Available(windowName)) PopUpLayerController::ShowWindowProtected(windowName);
}
