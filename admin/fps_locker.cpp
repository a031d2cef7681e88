/*
 * Applies one of three frame-rate modes and stores its number, so the choice survives a restart.
 */
#include "admin/fps_locker.h"

#include "engine/core/frame_rate.h"
#include "engine/prefs/player_prefs.h"

void FpsLocker::ChangeTargetFps(int fps) {
  eng::PlayerPrefs::SetInt(kPrefsKey, fps);
  eng::FrameRate::SetVSyncCount(fps);
  switch (static_cast<Fps>(fps)) {
    case Fps::nonLock: eng::FrameRate::SetTargetFrameRate(300); break;
    case Fps::Sixty: eng::FrameRate::SetTargetFrameRate(60); break;
    case Fps::Thirty: eng::FrameRate::SetTargetFrameRate(30); break;
  }
}

void FpsLocker::Awake() {
  // With nothing stored this is mode 0, which the next call then writes back.
  _defaultFps = eng::PlayerPrefs::GetInt(kPrefsKey, 0);
  ChangeTargetFps(_defaultFps);
}

void FpsLocker::NextModeDebug() {
  // Wraps around: 0, 1, 2, then 0 again.
  _defaultFps = (_defaultFps + 1) % 3;
  ChangeTargetFps(_defaultFps);
}
