#pragma once
// The shared host of frame tasks that belong to no window.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class CoroutineHolder : public eng::Component {
 public:
  // The host; re-created as a scene object named "CoroutineHolder" when missing or destroyed.
  static CoroutineHolder* Holder();

 private:
  static eng::Handle<CoroutineHolder> _holder;
};
