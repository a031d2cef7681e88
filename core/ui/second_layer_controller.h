#pragma once
// The second layer: one expanded panel over the main window; showing another replaces it.
#include "core/ui/layer_controller.h"

class SecondLayerController : public LayerController {
 public:
  // The window most recently spawned here; a destroyed one reads as none.
  static AbstractWindow* ActualWindow() { return _actualWindow.get(); }

  static void ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart = {}, Callback onDone = {});
  template <class T>
  static void ShowWindow(WindowAction<T> onStart = {}, Callback onDone = {}) {
    ShowWindow(TemplateNameOf<T>(), Typed<T>(std::move(onStart)), std::move(onDone));
  }
  // onStart first; then hides the current panel (onDone after its hide), or calls onDone at once.
  static void HideWindow(Callback onStart = {}, Callback onDone = {});

 private:
  static AbstractWindow* SpawnWindow(const std::string& windowName, Callback onDone);
  static eng::Handle<AbstractWindow> _actualWindow;
};
