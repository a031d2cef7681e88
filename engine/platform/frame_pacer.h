#pragma once
// Measures frame time on the monotonic clock and sleeps out the rest of a frame's budget.
#include <chrono>

namespace eng::platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FramePacer(int fps) : _budget(fps > 0 ? 1.0 / fps : 0), _last(Clock::now()) {}
  // 0 or less: no budget.
  void SetFps(int fps) { _budget = std::chrono::duration<double>(fps > 0 ? 1.0 / fps : 0); }

  // Seconds since the previous call (or since construction); starts the frame.
  double BeginFrame();
  // Sleeps until the frame has taken its budget (or until work is posted, while a wake-up is held).
  void EndFrame() const;

 private:
  std::chrono::duration<double> _budget;
  Clock::time_point _last, _frameStart;
};

}  // namespace eng::platform
