/*
 * Start switches the source off, and a coroutine switches it on and plays it once the start-up has
 * finished. Update sets the volume from the first camera's height each frame, even while the
 * source is still off.
 */
#include "ambience/sound_controller.h"

#include <cmath>

#include "core/account/main_splash_screen.h"
#include "core/account/network_controller.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"

float SoundController::VolumeAtHeight(float cameraHeight) const {
  // Without a distance there is nothing to divide by, so only the exact height is heard.
  if (_heightDistance <= 0) return cameraHeight == _height ? 0.33f : 0;
  // With the defaults 30 and 20, a camera at 40 is half way and gives 0.165; at 50 or at 10 it
  // gives 0.
  return eng::Mathf::Lerp(0.33f, 0, eng::Mathf::Clamp01(std::fabs(cameraHeight - _height) / _heightDistance));
}

void SoundController::Start() {
  if (!_audioSource) return;
  _audioSource->SetEnabled(false);
  StartCoroutine(SwitchOnAfterStartUp());
}

eng::Task SoundController::SwitchOnAfterStartUp() {
  eng::WaitUntil initDone([] { return NetworkController::Instance && NetworkController::Instance->IsInit(); });
  co_await initDone;
  // Waited for second, because this wait ends at once if no splash exists when it begins.
  eng::WaitWhile splash([] { return static_cast<bool>(MainSplashScreen::Instance); });
  co_await splash;
  _audioSource->SetEnabled(true);
  _audioSource->Play();
}

void SoundController::Update() {
  if (!_audioSource) return;
  auto cameras = eng::Camera::allCameras();
  if (cameras.empty()) return;
  _audioSource->SetVolume(VolumeAtHeight(cameras.front()->transform()->position().y));
}
