#pragma once
// Multicast event with any argument list. Raise calls the listeners in the order they were added, over
// a snapshot: a listener added during a raise is not called by it, one removed during it still is.
// A listener added with an owner is dropped once the owner is destroyed, so no call reaches it.
// Adding and removing by id cost O(1) amortised: removed listeners are only marked, and the list is
// compacted outside raises once the marked ones are as many as the rest. The lists are made on the first
// add, so an event that static code reaches before its construction or after its destruction reads as empty.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/object.h"

namespace eng {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId Add(Fn fn) { return Insert(std::move(fn), nullptr, false); }
  ListenerId Add(const Object* owner, Fn fn) { return Insert(std::move(fn), owner ? owner->Life() : nullptr, owner != nullptr); }

  // Removing an id that is not there does nothing.
  void Remove(ListenerId id) {
    if (!_state) return;
    auto it = _state->index.find(id);
    if (it == _state->index.end()) return;
    _state->MarkRemoved(_state->listeners[it->second]);
    _state->index.erase(it);
    _state->Compact();
  }
  // Removes every listener added with this owner.
  void Remove(const Object* owner) {
    if (!owner || !_state) return;
    auto life = owner->Life();
    for (Listener& l : _state->listeners)
      if (!l.removed && l.owner == life) {
        _state->MarkRemoved(l);
        _state->index.erase(l.id);
      }
    _state->Compact();
  }
  void RemoveAll() {
    if (!_state) return;
    for (Listener& l : _state->listeners)
      if (!l.removed) _state->MarkRemoved(l);
    _state->index.clear();
    _state->Compact();
  }

  void Raise(Args... args) const {
    State* state = _state.get();
    if (!state) return;
    // Listeners stay in place while a raise runs: the deque keeps them there as others are added.
    const size_t end = state->listeners.size();
    const uint64_t serial = ++state->raiseSerial;
    ++state->raising;
    struct Done {
      State* state;
      ~Done() { --state->raising; }
    } done{state};
    for (size_t i = 0; i < end; ++i) {
      const Listener& l = state->listeners[i];
      if (l.removed && l.removedAt < serial) continue;
      if (l.owned && !(l.owner && l.owner->alive)) continue;
      l.fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t Count() const {
    if (!_state) return 0;
    return static_cast<size_t>(std::count_if(_state->listeners.begin(), _state->listeners.end(), Live));
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
    std::shared_ptr<Liveness> owner;
    bool owned = false;
    bool removed = false;
    uint64_t removedAt = 0;  // the last raise begun when it was removed: raises begun before still call it
  };

  static bool Live(const Listener& l) { return !l.removed && (!l.owned || (l.owner && l.owner->alive)); }

  struct State {
    std::deque<Listener> listeners;
    std::unordered_map<ListenerId, size_t> index;  // id -> place in listeners, for listeners not removed
    size_t removed = 0;
    size_t sweepAt = 16;
    uint64_t raiseSerial = 0;
    int raising = 0;

    void MarkRemoved(Listener& l) {
      l.removed = true;
      l.removedAt = raiseSerial;
      ++removed;
      if (raising > 0) return;  // a raise in progress may still call it
      l.fn = nullptr;
      l.owner.reset();
    }

    void Compact() {
      if (raising > 0 || removed == 0 || 2 * removed < listeners.size()) return;
      std::deque<Listener> kept;
      for (Listener& l : listeners)
        if (!l.removed) {
          index[l.id] = kept.size();
          kept.push_back(std::move(l));
        }
      listeners.swap(kept);
      removed = 0;
    }

    // Listeners of destroyed owners are only found by looking: look each time the list has doubled.
    void Sweep() {
      if (listeners.size() < sweepAt) return;
      for (Listener& l : listeners)
        if (!l.removed && !Live(l)) {
          MarkRemoved(l);
          index.erase(l.id);
        }
      Compact();
      sweepAt = std::max<size_t>(16, 2 * (listeners.size() - removed));
    }
  };

  ListenerId Insert(Fn fn, std::shared_ptr<Liveness> owner, bool owned) {
    if (!_state) _state = std::make_unique<State>();
    ListenerId id = ++_nextId;
    _state->index.emplace(id, _state->listeners.size());
    _state->listeners.push_back(Listener{id, std::move(fn), std::move(owner), owned});
    _state->Sweep();
    return id;
  }

  std::unique_ptr<State> _state;
  ListenerId _nextId = 0;
};

}  // namespace eng
