#pragma once
// The player's music and sound volumes (0..1, kept in the preferences) mapped onto the mixer's "Music" and
// "Sound" groups in decibels. Instance is set while the component is enabled.
#include <memory>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

class VolumeController : public eng::Component {
 public:
  static inline VolumeController* Instance = nullptr;
  static constexpr const char* VolumeMusicSettingsParam = "VolumeMusic";
  static constexpr const char* VolumeSoundSettingsParam = "VolumeSound";

  // "Music" = lerp(-80, -10, value) dB; value stored under "VolumeMusic".
  void SetMusicVolume(float value);
  // "Sound" = lerp(-80, +10, value) dB; value stored under "VolumeSound".
  void SetSoundVolume(float value);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Set by the scene.
  std::shared_ptr<eng::AudioMixer> _audioMixer;
};
