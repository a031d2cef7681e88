#pragma once
// The frame rate that game code asks for: the vertical-sync interval (0 off, 1 every display refresh, 2 every
// second one) and the target frames per second. The window applies a change at its next frame; unset values
// leave the window's own.
#include <cstdint>

namespace eng {

class FrameRate {
 public:
  static void SetVSyncCount(int count) {
    _vSyncCount = count;
    ++_changes;
  }
  static void SetTargetFrameRate(int fps) {
    _targetFrameRate = fps;
    ++_changes;
  }
  static int VSyncCount() { return _vSyncCount; }
  static int TargetFrameRate() { return _targetFrameRate; }
  // Counts the calls above, so the window sees a change.
  static uint64_t Changes() { return _changes; }
  static constexpr int kUnset = -1;

 private:
  static inline int _vSyncCount = kUnset;
  static inline int _targetFrameRate = kUnset;
  static inline uint64_t _changes = 0;
};

}  // namespace eng
