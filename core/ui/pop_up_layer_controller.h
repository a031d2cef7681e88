#pragma once
// The pop-up layer: dialogs stack, up to 99 at once; further requests wait in a queue that moves on
// with every new request and whenever a pop-up hides.
#include <deque>
#include <functional>

#include "core/ui/layer_controller.h"
#include "engine/core/task.h"

class PopUpLayerController : public LayerController {
 public:
  static constexpr int _maxPopUpWindows = 99;

  static void ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart = {}, Callback onDone = {});
  template <class T>
  static void ShowWindow(WindowAction<T> onStart = {}, Callback onDone = {}) {
    ShowWindow(TemplateNameOf<T>(), Typed<T>(std::move(onStart)), std::move(onDone));
  }
  // One copy only: an open window of that template is hidden first, and the new one opens after its hide.
  static void ShowWindowProtected(const std::string& windowName, WindowAction<AbstractWindow> onStart = {},
                                  Callback onDone = {});
  template <class T>
  static void ShowWindowProtected(WindowAction<T> onStart = {}, Callback onDone = {}) {
    ShowWindowProtected(TemplateNameOf<T>(), Typed<T>(std::move(onStart)), std::move(onDone));
  }
  // Shows the pop-up after lateTime seconds of game time; a new call cancels a delayed show still waiting.
  static void ShowWindowLate(const std::string& windowName, WindowAction<AbstractWindow> onStart, Callback onDone,
                             float lateTime);
  // Drops every queued request and hides every spawned pop-up.
  static void HideAllPopUps();

  // Spawned pop-ups whose objects still exist.
  static int CurrentPopUpsCount();
  static size_t QueuedCount() { return _windowsQueue.size(); }

  // Forgets spawned pop-ups, queued requests and the delayed show (tests).
  static void ResetForTests();

 private:
  static void AddToQueue(std::function<void()> action);
  static void UpdateQueue();
  static AbstractWindow* SpawnWindow(const std::string& windowName, Callback onDone);
  static eng::Task ShowLate(std::string windowName, WindowAction<AbstractWindow> onStart, Callback onDone, float lateTime);
  static eng::Task UpdateQueueWhenGone(eng::Handle<AbstractWindow> window);

  static std::vector<eng::Handle<AbstractWindow>> _actualWindows;
  static std::deque<std::function<void()>> _windowsQueue;
  static eng::TaskHandle _showWindowLate;
};
