/*
 * One endless coroutine plays a random clip per round: fade in, wait, fade out, stop. It awaits
 * each Fade before going on, so the two never write the volume at once.
 */
#include "ambience/music_controller.h"

#include <utility>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

void MusicController::Start() {
  if (_audioSource && !_musicClips.empty()) StartCoroutine(Playlist());
}

eng::Task MusicController::Fade(float from, float to) {
  float timer = 0;
  // The time is added before the volume is set, so the last pass goes beyond _changeTime and the
  // clamp lands it exactly on the target.
  while (timer <= _changeTime) {
    timer += eng::Time::deltaTime();
    _audioSource->SetVolume(eng::Mathf::Lerp(from, to, _changeTime > 0 ? eng::Mathf::Clamp01(timer / _changeTime) : 1));
    co_await eng::NextFrame();
  }
}

eng::Task MusicController::Playlist() {
  while (true) {
    const eng::AudioClipPtr& clip = _musicClips[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(_musicClips.size())))];
    _audioSource->SetClip(clip);
    const float startTime = eng::Time::time();
    _audioSource->SetVolume(0);
    _audioSource->Play();
    eng::Task fadeIn = Fade(0, kPlayVolume);
    co_await std::move(fadeIn);
    // With _changeTime 5, a clip of 60 seconds starts fading out 55 seconds after Play. One of 8
    // seconds gives 3, already past when the fade-in ends, so it fades out at once.
    const float fadeOutAt = clip->length() - _changeTime;
    eng::WaitWhile playing([startTime, fadeOutAt] { return eng::Time::time() - startTime <= fadeOutAt; });
    co_await playing;
    eng::Task fadeOut = Fade(kPlayVolume, 0);
    co_await std::move(fadeOut);
    _audioSource->Stop();
    _audioSource->SetClip(nullptr);
  }
}
