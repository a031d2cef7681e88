#pragma once
// Watches one call made with a success and a failure callback. The call has ended when either callback ran,
// or when the call dropped both without running either (a network error answered by a dialog, a task
// stopped with its scene), so a caller waiting for the outcome never waits for ever.
#include <memory>
#include <utility>

#include "core/ui/window_action.h"

class CallWatch {
 public:
  struct Callbacks {
    Callback onSuccess;
    Callback onFailure;
  };

  // The callbacks to hand to the next call; each notes the outcome, then runs its given action.
  Callbacks Watch(Callback onSuccess = {}, Callback onFailure = {}) {
    _state = std::make_shared<State>();
    auto token = std::make_shared<char>();
    _alive = token;
    auto make = [this, &token](bool success, Callback then) -> Callback {
      return [state = _state, token, success, then = std::move(then)] {
        (success ? state->succeeded : state->failed) = true;
        Call(then);
      };
    };
    return {make(true, std::move(onSuccess)), make(false, std::move(onFailure))};
  }

  bool Succeeded() const { return _state && _state->succeeded; }
  bool Failed() const { return _state && _state->failed; }
  // Answered, or no callback of the call is left to answer.
  bool Ended() const { return Succeeded() || Failed() || _alive.expired(); }

 private:
  struct State {
    bool succeeded = false;
    bool failed = false;
  };
  std::shared_ptr<State> _state;
  std::weak_ptr<char> _alive;
};
