#pragma once
// The endless music playlist: a random piece at a time, faded in to 0.7 over _changeTime seconds and faded
// out again _changeTime before its end.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/task.h"

class MusicController : public eng::Component {
 public:
  static constexpr float kPlayVolume = 0.7f;

  void Start() override;

  // Set by the scene.
  eng::AudioSource* _audioSource = nullptr;
  float _changeTime = 5;
  std::vector<eng::AudioClipPtr> _musicClips;

 private:
  eng::Task Playlist();
  eng::Task Fade(float from, float to);
};
