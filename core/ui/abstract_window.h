#pragma once
// Base of every window, and the registry of open windows of all layers with the queries the rest of
// the client asks about them. Show registers the window and plays its show animation; Hide unregisters
// it at once, plays the hide animation, calls onDone and then destroys the window's object. A window
// whose object has been destroyed counts as no window in every query.
#include <memory>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"

class AbstractWindow : public eng::Component {
 public:
  // Short class name for log lines; each window class names itself the same way.
  static constexpr const char* kClassName = "AbstractWindow";

  using OnWindowShowHideEvent = eng::Event<AbstractWindow*>;

  // Snapshot of the registry at its last change. Snapshots compare by identity: a snapshot equals only
  // itself and its copies, so every change gives one that differs from all earlier ones.
  class WindowsCondition {
   public:
    WindowsCondition() = default;
    explicit WindowsCondition(const std::vector<eng::Handle<AbstractWindow>>& windows);
    bool Equals(const WindowsCondition& other) const { return _instanceCollection == other._instanceCollection; }
    bool operator==(const WindowsCondition& other) const { return Equals(other); }
    size_t GetHashCode() const { return std::hash<const void*>()(_instanceCollection.get()); }
    // Instance ids of the registered windows in registry order; empty for the default snapshot.
    const std::vector<int>& instanceIds() const;

   private:
    std::shared_ptr<const std::vector<int>> _instanceCollection;
  };

  AbstractWindow() { _ticks = false; }

  virtual bool IsScreenOverlap() const { return _screenOwerlap; }
  void SetScreenOverlap(bool overlap) { _screenOwerlap = overlap; }
  virtual void Show(Callback onDone = {});
  virtual void Hide(Callback onDone = {});

  // Raised when this window is unregistered, before its hide animation.
  eng::Event<> OnHide;

  static OnWindowShowHideEvent OnWindowShow;
  static OnWindowShowHideEvent OnWindowHide;
  static const WindowsCondition& CurrentCondition() { return _currentCondition; }

  // True when the registry changed at most `time` seconds of game time ago; false before any change.
  static bool IsSomethingChangedInTime(float time);
  static int CurrentWindowsCount();
  static bool ContainsName(const std::string& name);
  // The first open window whose object is named name + "(Clone)".
  static bool GetWindowByName(const std::string& name, AbstractWindow*& result);
  // Destroys every open window's object at once: no animation, events, callbacks or registry update.
  static void DestroyAllwindows();
  static void HideAllWindows();
  static std::vector<AbstractWindow*> GetCurrentWindows();
  static bool ScreenOverlaped();

  template <class T>
  static bool ContainsType() {
    for (AbstractWindow* w : GetCurrentWindows())
      if (TypeOf<T>(w)) return true;
    return false;
  }
  // True when some open window is none of the given classes.
  template <class... Ts>
    requires(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 7)
  static bool ExtainsType() {
    for (AbstractWindow* w : GetCurrentWindows())
      if (!(TypeOf<Ts>(w) || ...)) return true;
    return false;
  }
  template <class T>
  static T* GetWindowByType() {
    T* result = nullptr;
    if (!GetWindowByType<T>(result)) eng::Log::Warning(std::string("There is no window on scene of type ") + T::kClassName);
    return result;
  }
  template <class T>
  static bool GetWindowByType(T*& result) {
    for (AbstractWindow* w : GetCurrentWindows())
      if (auto* t = dynamic_cast<T*>(w)) {
        result = t;
        return true;
      }
    result = nullptr;
    return false;
  }
  template <class T>
  static void HideByType(Callback onDone = {}) {
    if (T* t = nullptr; GetWindowByType<T>(t)) {
      dynamic_cast<AbstractWindow*>(t)->Hide(std::move(onDone));
      return;
    }
    Call(onDone);
  }
  template <class T>
  static bool TypeOf(const AbstractWindow* window) {
    return dynamic_cast<const T*>(window) != nullptr;
  }

  // Empties the registry and forgets its last change (tests).
  static void ResetForTests();

 private:
  static void AddToCollection(AbstractWindow* window);
  static void RemoveFromCollection(AbstractWindow* window);
  static void UpdateCondition();

  bool _screenOwerlap = false;
  // The hide that runs or ran, from its start: every later Hide adds its completion to it.
  struct HideState {
    std::vector<Callback> completions;
    bool ended = false;
  };
  std::shared_ptr<HideState> _hide;

  static float _lastConditionChangeTime;
  static std::vector<eng::Handle<AbstractWindow>> _abstractWindows;
  static WindowsCondition _currentCondition;
};
