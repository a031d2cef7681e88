/*
 * Advances the scaled and unscaled clocks by one delta per frame and supplies a wall clock that is
 * either the system's or tied to unscaled time.
 */
#include "engine/core/time.h"

namespace eng {

double Time::_delta = 0, Time::_unscaledDelta = 0, Time::_time = 0, Time::_unscaledTime = 0;
float Time::_timeScale = 1;
int64_t Time::_frameCount = 0;
std::optional<Time::WallClock::time_point> Time::_fixedWallStart;
double Time::_fixedWallOffset = 0;

void Time::BeginFrame(double unscaledDelta) {
  // Written as a negation so that NaN, which fails every comparison, becomes 0 as well as negative
  // deltas.
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;
  ++_frameCount;
  _unscaledDelta = unscaledDelta;
  _delta = unscaledDelta * _timeScale;
  _unscaledTime += _unscaledDelta;
  _time += _delta;
}

Time::WallClock::time_point Time::Now() {
  if (!_fixedWallStart) return WallClock::now();
  // Fixed at unscaled time 12 and read at 15, the clock shows its start plus 3 seconds.
  auto offset = std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(_unscaledTime - _fixedWallOffset));
  return *_fixedWallStart + offset;
}

void Time::FixWallClock(WallClock::time_point start) {
  _fixedWallStart = start;
  _fixedWallOffset = _unscaledTime;
}

void Time::UseRealWallClock() { _fixedWallStart.reset(); }

void Time::Reset() {
  _delta = _unscaledDelta = _time = _unscaledTime = 0;
  _timeScale = 1;
  _frameCount = 0;
  _fixedWallStart.reset();
  _fixedWallOffset = 0;
}

}  // namespace eng
