/*
 * Runs pop-ups through a queue of stored show requests. ShowWindow wraps a request in a closure,
 * AddToQueue appends it, and UpdateQueue runs the front one if the limit allows, which leads to
 * SpawnWindow. Hiding a pop-up calls UpdateQueue again, so the queue moves without a new request.
 * The list, the queue and the delayed show are static and shared by all callers.
 */
#include "core/ui/pop_up_layer_controller.h"

#include "core/util/coroutine_holder.h"

std::vector<eng::Handle<AbstractWindow>> PopUpLayerController::_actualWindows;
std::deque<std::function<void()>> PopUpLayerController::_windowsQueue;
eng::TaskHandle PopUpLayerController::_showWindowLate;

void PopUpLayerController::ShowWindow(const std::string& windowName, WindowAction<AbstractWindow> onStart, Callback onDone) {
  AddToQueue([windowName, onStart = std::move(onStart), onDone = std::move(onDone)] {
    if (AbstractWindow* window = SpawnWindow(windowName, onDone)) onStart(window);
  });
}

void PopUpLayerController::ShowWindowProtected(const std::string& windowName, WindowAction<AbstractWindow> onStart,
                                               Callback onDone) {
  AbstractWindow* open = nullptr;
  if (AbstractWindow::GetWindowByName(windowName, open)) {
    // The new request joins the queue only after the hide, so it stands behind requests queued
    // meanwhile.
    open->Hide([windowName, onStart = std::move(onStart), onDone = std::move(onDone)] { ShowWindow(windowName, onStart, onDone); });
    return;
  }
  ShowWindow(windowName, std::move(onStart), std::move(onDone));
}

void PopUpLayerController::ShowWindowLate(const std::string& windowName, WindowAction<AbstractWindow> onStart,
                                          Callback onDone, float lateTime) {
  CoroutineHolder* holder = CoroutineHolder::Holder();
  if (_showWindowLate) holder->StopCoroutine(_showWindowLate);
  _showWindowLate = holder->StartCoroutine(ShowLate(windowName, std::move(onStart), std::move(onDone), lateTime));
}

// The name is taken by value because the coroutine outlives the caller's string once it suspends.
eng::Task PopUpLayerController::ShowLate(std::string windowName, WindowAction<AbstractWindow> onStart, Callback onDone,
                                         float lateTime) {
  co_await eng::WaitForSeconds(lateTime);
  ShowWindow(windowName, std::move(onStart), std::move(onDone));
}

void PopUpLayerController::HideAllPopUps() {
  // Cleared before the hides, since each hide calls UpdateQueue and could otherwise open a waiting
  // request.
  _windowsQueue.clear();
  // Loops over a copy because a hide can reach CurrentPopUpsCount, which erases from the list.
  for (const auto& window : std::vector(_actualWindows))
    if (window) window->Hide();
}

void PopUpLayerController::AddToQueue(std::function<void()> action) {
  _windowsQueue.push_back(std::move(action));
  UpdateQueue();
}

void PopUpLayerController::UpdateQueue() {
  // At most one request starts per call; with 99 pop-ups alive the next one stays queued.
  if (CurrentPopUpsCount() >= _maxPopUpWindows || _windowsQueue.empty()) return;
  auto action = std::move(_windowsQueue.front());
  // Removed before it runs, because the action may request another pop-up and re-enter this
  // method, which would run the same entry again.
  _windowsQueue.pop_front();
  action();
}

int PopUpLayerController::CurrentPopUpsCount() {
  std::erase_if(_actualWindows, [](const eng::Handle<AbstractWindow>& w) { return !w; });
  return static_cast<int>(_actualWindows.size());
}

AbstractWindow* PopUpLayerController::SpawnWindow(const std::string& windowName, Callback onDone) {
  AbstractWindow* window = Instantiate(windowName);
  if (!window) return nullptr;
  eng::Handle<AbstractWindow> handle(window);
  // Subscribed before Show, so a hide triggered from onDone also moves the queue.
  window->OnHide.Add(window, [handle] {
    UpdateQueue();
    // The hiding pop-up still counts until its object is gone; a request still waiting then goes on.
    if (!_windowsQueue.empty()) CoroutineHolder::Holder()->StartCoroutine(UpdateQueueWhenGone(handle));
  });
  // Registered before Show, so requests made from onDone already count this window towards the
  // limit.
  _actualWindows.push_back(handle);
  window->Show(std::move(onDone));
  return handle.get();
}

eng::Task PopUpLayerController::UpdateQueueWhenGone(eng::Handle<AbstractWindow> window) {
  while (window) co_await eng::NextFrame();
  // The handle reads as none by now, so the count drops, for example from 99 to 98, and one
  // waiting request can start.
  UpdateQueue();
}

void PopUpLayerController::ResetForTests() {
  _actualWindows.clear();
  _windowsQueue.clear();
  _showWindowLate = {};
}
