#pragma once
// Frame time: scaled and unscaled deltas and clocks, time scale, frame count and the wall clock.
// The frame loop advances it; tests choose each frame's delta and may fix the wall clock.
#include <chrono>
#include <cstdint>
#include <optional>

namespace eng {

class Time {
 public:
  using WallClock = std::chrono::system_clock;

  static float deltaTime() { return static_cast<float>(_delta); }
  static float unscaledDeltaTime() { return static_cast<float>(_unscaledDelta); }
  static float time() { return static_cast<float>(_time); }
  static double timeAsDouble() { return _time; }
  static float unscaledTime() { return static_cast<float>(_unscaledTime); }
  static double unscaledTimeAsDouble() { return _unscaledTime; }
  // Seconds since the application started (unscaled).
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale() { return _timeScale; }
  static void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  static int64_t frameCount() { return _frameCount; }

  // Local wall-clock now; with a fixed start it advances with unscaled time.
  static WallClock::time_point Now();
  static void FixWallClock(WallClock::time_point start);
  static void UseRealWallClock();

  // Called by the frame loop at the start of each frame.
  static void BeginFrame(double unscaledDelta);
  // Back to the state of a fresh start (tests).
  static void Reset();

 private:
  static double _delta, _unscaledDelta, _time, _unscaledTime;
  static float _timeScale;
  static int64_t _frameCount;
  static std::optional<WallClock::time_point> _fixedWallStart;
  static double _fixedWallOffset;
};

}  // namespace eng
