#pragma once
// The show/hide animation a window template may carry next to its window: each operation calls onDone
// when its animation has ended.
#include "core/ui/window_action.h"

class IShowerHider {
 public:
  virtual ~IShowerHider() = default;
  virtual void Show(Callback onDone) = 0;
  virtual void Hide(Callback onDone) = 0;
};
