#pragma once
// The main layer: one full-screen window at a time; showing another replaces it.
#include "core/ui/layer_controller.h"

class MainLayerController : public LayerController {
 public:
  // The window most recently spawned here; a destroyed one reads as none.
  static AbstractWindow* ActualWindow() { return _actualWindow.get(); }

  static void ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart = {}, Callback onDone = {});
  template <class T>
  static void ShowWindow(WindowAction<T> onStart = {}, Callback onDone = {}) {
    ShowWindow(TemplateNameOf<T>(), Typed<T>(std::move(onStart)), std::move(onDone));
  }

 private:
  static AbstractWindow* SpawnWindow(const std::string& windowName, Callback onDone);
  static eng::Handle<AbstractWindow> _actualWindow;
};
