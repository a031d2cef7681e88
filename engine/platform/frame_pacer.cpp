/*
 * Measures from one frame's start to the next, so the delta includes the sleep, and passes what
 * remains of the budget to the main thread's sleep.
 */
#include "engine/platform/frame_pacer.h"

#include "engine/core/main_thread.h"

namespace eng::platform {

double FramePacer::BeginFrame() {
  _frameStart = Clock::now();
  double delta = std::chrono::duration<double>(_frameStart - _last).count();
  _last = _frameStart;
  return delta;
}

void FramePacer::EndFrame() const {
  MainThread::SleepOrWake(_budget - (Clock::now() - _frameStart));
}

}  // namespace eng::platform
