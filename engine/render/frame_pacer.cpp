/*
 * Measures the time between frame starts and sleeps off what remains of the budget; EndFrame
 * counts from BeginFrame's stored start.
 */
#include "engine/render/frame_pacer.h"

#include <thread>

namespace eng::render {

double FramePacer::BeginFrame() {
  _frameStart = Clock::now();
  double delta = std::chrono::duration<double>(_frameStart - _last).count();
  _last = _frameStart;
  return delta;
}

void FramePacer::EndFrame() const {
  auto spent = Clock::now() - _frameStart;
  if (spent < _budget) std::this_thread::sleep_for(_budget - spent);
}

}  // namespace eng::render
