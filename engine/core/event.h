#pragma once
// Multicast event with any argument list. Raise calls the listeners in the order they were added, over
// a snapshot: a listener added during a raise is not called by it, one removed during it still is.
// A listener added with an owner is dropped once the owner is destroyed, so no call reaches it.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace eng {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  ListenerId Add(Fn fn) { return Insert(std::move(fn), nullptr); }
  ListenerId Add(const Object* owner, Fn fn) { return Insert(std::move(fn), owner ? owner->Life() : nullptr, owner != nullptr); }

  // Removing an id that is not there does nothing.
  void Remove(ListenerId id) {
    Mutate([id](std::vector<Listener>& v) { std::erase_if(v, [id](const Listener& l) { return l.id == id; }); });
  }
  // Removes every listener added with this owner.
  void Remove(const Object* owner) {
    if (!owner) return;
    auto life = owner->Life();
    Mutate([&life](std::vector<Listener>& v) { std::erase_if(v, [&life](const Listener& l) { return l.owner == life; }); });
  }
  void RemoveAll() { _listeners.reset(); }

  void Raise(Args... args) const {
    auto snapshot = _listeners;  // keeps the listener list of this raise alive
    if (!snapshot) return;
    for (const Listener& l : *snapshot) {
      if (l.owned && !(l.owner && l.owner->alive)) continue;
      l.fn(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t Count() const {
    if (!_listeners) return 0;
    size_t n = 0;
    for (const Listener& l : *_listeners)
      if (!l.owned || (l.owner && l.owner->alive)) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Listener {
    ListenerId id;
    Fn fn;
    std::shared_ptr<Liveness> owner;
    bool owned = false;
  };

  ListenerId Insert(Fn fn, std::shared_ptr<Liveness> owner, bool owned = false) {
    ListenerId id = ++_nextId;
    Mutate([&](std::vector<Listener>& v) {
      std::erase_if(v, [](const Listener& l) { return l.owned && !(l.owner && l.owner->alive); });
      v.push_back(Listener{id, std::move(fn), std::move(owner), owned});
    });
    return id;
  }

  template <class F>
  void Mutate(F&& f) {
    // Copy on write: a raise in progress keeps iterating its own snapshot.
    auto next = _listeners ? std::make_shared<std::vector<Listener>>(*_listeners) : std::make_shared<std::vector<Listener>>();
    f(*next);
    _listeners = std::move(next);
  }

  std::shared_ptr<const std::vector<Listener>> _listeners;
  ListenerId _nextId = 0;
};

}  // namespace eng
