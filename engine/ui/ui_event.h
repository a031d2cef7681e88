#pragma once
// A widget event (a button's onClick, a slider's onValueChanged) with two listener lists: listeners
// bound by the template (persistent) and listeners added in code. Invoke calls the persistent ones,
// then the code ones, each in the order added, over a snapshot taken when it starts: a listener added
// during the call is not called by it, one removed during it still is. RemoveAllListeners removes
// only the listeners added in code.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng::ui {

using UiListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Fn = std::function<void(Args...)>;

  UiListenerId AddListener(Fn fn) { return Insert(std::move(fn), false); }
  UiListenerId AddPersistentListener(Fn fn) { return Insert(std::move(fn), true); }
  // Removes a code listener; an unknown id does nothing.
  void RemoveListener(UiListenerId id) {
    Mutate([id](std::vector<Entry>& v) { std::erase_if(v, [id](const Entry& e) { return e.id == id && !e.persistent; }); });
  }
  void RemoveAllListeners() {
    Mutate([](std::vector<Entry>& v) { std::erase_if(v, [](const Entry& e) { return !e.persistent; }); });
  }

  void Invoke(Args... args) const {
    auto snapshot = _entries;
    if (!snapshot) return;
    for (const Entry& e : *snapshot) e.fn(args...);
  }

  size_t persistentCount() const { return Count(true); }
  size_t listenerCount() const { return Count(false); }

 private:
  struct Entry {
    UiListenerId id;
    Fn fn;
    bool persistent;
  };

  UiListenerId Insert(Fn fn, bool persistent) {
    UiListenerId id = ++_nextId;
    Mutate([&](std::vector<Entry>& v) {
      // Persistent listeners stay ahead of the code ones.
      auto at = persistent ? std::find_if(v.begin(), v.end(), [](const Entry& e) { return !e.persistent; }) : v.end();
      v.insert(at, Entry{id, std::move(fn), persistent});
    });
    return id;
  }

  size_t Count(bool persistent) const {
    if (!_entries) return 0;
    return static_cast<size_t>(std::count_if(_entries->begin(), _entries->end(), [persistent](const Entry& e) { return e.persistent == persistent; }));
  }

  template <class F>
  void Mutate(F&& f) {
    auto next = _entries ? std::make_shared<std::vector<Entry>>(*_entries) : std::make_shared<std::vector<Entry>>();
    f(*next);
    _entries = std::move(next);
  }

  std::shared_ptr<const std::vector<Entry>> _entries;
  UiListenerId _nextId = 0;
};

}  // namespace eng::ui
