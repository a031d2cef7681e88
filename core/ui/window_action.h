#pragma once
// Callbacks of window operations: a completion without arguments, and a start action that receives the
// window just opened (or takes no argument when the opener does not need it).
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

using Callback = std::function<void()>;

template <class W>
class WindowAction {
 public:
  WindowAction() = default;
  WindowAction(std::nullptr_t) {}
  template <class F>
    requires std::invocable<F&, W*>
  WindowAction(F f) : _fn(std::move(f)) {}
  template <class F>
    requires(std::invocable<F&> && !std::invocable<F&, W*>)
  WindowAction(F f) : _fn([f = std::move(f)](W*) mutable { f(); }) {}

  void operator()(W* window) const {
    if (_fn) _fn(window);
  }
  explicit operator bool() const { return static_cast<bool>(_fn); }

 private:
  std::function<void(W*)> _fn;
};

inline void Call(const Callback& fn) {
  if (fn) fn();
}
