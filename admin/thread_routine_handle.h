#pragma once
// The shared host of thread routines that belong to no component: made on first use as the scene object
// "ThreadRoutineHandle", made again after it was destroyed.
#include "engine/core/component.h"
#include "engine/core/handle.h"

class ThreadRoutineHandle : public eng::Component {
 public:
  static ThreadRoutineHandle* GetHande();

 private:
  static inline eng::Handle<ThreadRoutineHandle> _handle;
};
