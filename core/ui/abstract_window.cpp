/*
 * Keeps the open windows in one static list of handles and takes each window through its showing
 * and hiding. Both paths change the list first, then replace the snapshot and its time, then raise
 * the events, so listeners already see the new state. Only afterwards does the IShowerHider
 * component on the window's object, if there is one, start its animation. The lookups work on the
 * copied list from GetCurrentWindows, which leaves out destroyed windows.
 */
#include "core/ui/abstract_window.h"

#include <algorithm>
#include <limits>

#include "core/ui/shower_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace {
// The lowest float makes the time since the last change enormous, so an ordinary interval never
// reaches back to it.
constexpr float kNoChange = std::numeric_limits<float>::lowest();
const std::vector<int> kNoIds;
}  // namespace

float AbstractWindow::_lastConditionChangeTime = kNoChange;
std::vector<eng::Handle<AbstractWindow>> AbstractWindow::_abstractWindows;
AbstractWindow::WindowsCondition AbstractWindow::_currentCondition;
AbstractWindow::OnWindowShowHideEvent AbstractWindow::OnWindowShow;
AbstractWindow::OnWindowShowHideEvent AbstractWindow::OnWindowHide;

AbstractWindow::WindowsCondition::WindowsCondition(const std::vector<eng::Handle<AbstractWindow>>& windows) {
  // Allocated anew even when the ids are the same as before, because equality compares this
  // pointer and not the contents.
  auto ids = std::make_shared<std::vector<int>>();
  for (const auto& w : windows)
    if (w) ids->push_back(w->GetInstanceID());
  _instanceCollection = std::move(ids);
}

// The reference points into the shared vector, so it must not outlive the last copy of the
// snapshot. A default snapshot has no vector and yields the static empty one.
const std::vector<int>& AbstractWindow::WindowsCondition::instanceIds() const {
  return _instanceCollection ? *_instanceCollection : kNoIds;
}

void AbstractWindow::Show(Callback onDone) {
  AddToCollection(this);
  if (auto* animation = gameObject()->GetComponent<IShowerHider>()) {
    animation->Show(std::move(onDone));
    return;
  }
  Call(onDone);
}

void AbstractWindow::Hide(Callback onDone) {
  // Runs on a repeated Hide as well, so the hide events are raised again even when no entry is
  // left to erase.
  RemoveFromCollection(this);
  // A hide that already runs ends with this completion too: its end destroys the object, which would stop
  // a second animation before it called back. After the end a completion runs at once.
  if (_hide) {
    if (_hide->ended)
      Call(onDone);
    else
      _hide->completions.push_back(std::move(onDone));
    return;
  }
  _hide = std::make_shared<HideState>();
  _hide->completions.push_back(std::move(onDone));
  eng::Handle<eng::GameObject> object(gameObject());
  // The lambda shares ownership of the state and holds the object by handle, so it can finish even
  // if the window is destroyed during the animation or by a completion.
  auto finish = [object, hide = _hide] {
    hide->ended = true;
    // By index: a completion may hide this window again.
    for (size_t i = 0; i < hide->completions.size(); ++i) {
      Callback completion = std::move(hide->completions[i]);
      Call(completion);
    }
    hide->completions.clear();
    eng::Destroy(object.get());
  };
  // A listener of the hide events may have destroyed the window by now. Then there is nothing to
  // animate, and finish runs at once so that the completions are still called.
  if (auto* animation = IsAlive() ? gameObject()->GetComponent<IShowerHider>() : nullptr) {
    animation->Hide(std::move(finish));
    return;
  }
  finish();
}

void AbstractWindow::AddToCollection(AbstractWindow* window) {
  _abstractWindows.emplace_back(window);
  // Destroying a window does not unregister it, so dead handles are swept out at each registration
  // and removal.
  std::erase_if(_abstractWindows, [](const eng::Handle<AbstractWindow>& w) { return !w; });
  UpdateCondition();
  OnWindowShow.Raise(window);
}

void AbstractWindow::RemoveFromCollection(AbstractWindow* window) {
  // The liveness test keeps a dead handle that holds the same address from being taken for this
  // window. At most one entry is erased here.
  auto it = std::find_if(_abstractWindows.begin(), _abstractWindows.end(),
                         [window](const eng::Handle<AbstractWindow>& w) { return w.Raw() == window && w; });
  if (it != _abstractWindows.end()) _abstractWindows.erase(it);
  std::erase_if(_abstractWindows, [](const eng::Handle<AbstractWindow>& w) { return !w; });
  UpdateCondition();
  OnWindowHide.Raise(window);
  window->OnHide.Raise();
}

void AbstractWindow::UpdateCondition() {
  _currentCondition = WindowsCondition(_abstractWindows);
  _lastConditionChangeTime = eng::Time::time();
}

// After a change at 10.0 and with the clock at 10.4, an interval of 0.5 gives true and 0.3 gives
// false.
bool AbstractWindow::IsSomethingChangedInTime(float time) { return eng::Time::time() - _lastConditionChangeTime <= time; }

int AbstractWindow::CurrentWindowsCount() { return static_cast<int>(GetCurrentWindows().size()); }

bool AbstractWindow::ContainsName(const std::string& name) {
  AbstractWindow* unused = nullptr;
  return GetWindowByName(name, unused);
}

bool AbstractWindow::GetWindowByName(const std::string& name, AbstractWindow*& result) {
  // The match is exact: asking for "Shop" finds only an object named "Shop(Clone)", not one named
  // "Shop".
  const std::string cloneName = name + "(Clone)";
  for (AbstractWindow* w : GetCurrentWindows())
    if (w->gameObject()->name() == cloneName) {
      result = w;
      return true;
    }
  result = nullptr;
  return false;
}

void AbstractWindow::DestroyAllwindows() {
  for (AbstractWindow* w : GetCurrentWindows()) eng::Destroy(w->gameObject());
}

void AbstractWindow::HideAllWindows() {
  // The loop walks a copy, since each Hide erases from the registry and would invalidate iterators
  // into it.
  for (AbstractWindow* w : GetCurrentWindows()) w->Hide();
}

// The pointers come in registration order and are plain, so they are good for immediate use, not
// for keeping across frames.
std::vector<AbstractWindow*> AbstractWindow::GetCurrentWindows() {
  std::vector<AbstractWindow*> out;
  for (const auto& w : _abstractWindows)
    if (w) out.push_back(w.get());
  return out;
}

bool AbstractWindow::ScreenOverlaped() {
  for (AbstractWindow* w : GetCurrentWindows())
    if (w->IsScreenOverlap()) return true;
  return false;
}

void AbstractWindow::ResetForTests() {
  _abstractWindows.clear();
  _currentCondition = WindowsCondition();
  _lastConditionChangeTime = kNoChange;
  // Listeners go too, so one test's subscriptions do not fire in the next.
  OnWindowShow.RemoveAll();
  OnWindowHide.RemoveAll();
}
