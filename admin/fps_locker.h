#pragma once
// The frame-rate lock: a mode kept in the preference "fpsLock" and applied when its object loads.
#include "engine/core/component.h"

class FpsLocker : public eng::Component {
 public:
  enum class Fps { nonLock = 0, Sixty = 1, Thirty = 2 };
  static constexpr const char* kPrefsKey = "fpsLock";

  // Stores fps; sync interval fps; target 300, 60 or 30 for the three modes (other values set only the
  // sync interval).
  static void ChangeTargetFps(int fps);

  void Awake() override;
  void NextModeDebug();

  int _defaultFps = 0;
};
