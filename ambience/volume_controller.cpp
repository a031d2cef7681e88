/*
 * Start reads both stored volumes, 1 where none is stored, and runs them through the setters,
 * which drive the mixer and write the value back.
 */
#include "ambience/volume_controller.h"

#include "engine/math/mathf.h"
#include "engine/prefs/player_prefs.h"

void VolumeController::OnEnable() { Instance = this; }

void VolumeController::OnDisable() {
  // A controller enabled later may own Instance by now.
  if (Instance == this) Instance = nullptr;
}

void VolumeController::Start() {
  SetMusicVolume(eng::PlayerPrefs::GetFloat(VolumeMusicSettingsParam, 1));
  SetSoundVolume(eng::PlayerPrefs::GetFloat(VolumeSoundSettingsParam, 1));
}

void VolumeController::SetMusicVolume(float value) {
  // 0.5 gives -45 dB; only the mixer's value is clamped, not the stored one.
  if (_audioMixer) _audioMixer->SetFloat("Music", eng::Mathf::Lerp(-80, -10, eng::Mathf::Clamp01(value)));
  eng::PlayerPrefs::SetFloat(VolumeMusicSettingsParam, value);
}

void VolumeController::SetSoundVolume(float value) {
  if (_audioMixer) _audioMixer->SetFloat("Sound", eng::Mathf::Lerp(-80, 10, eng::Mathf::Clamp01(value)));
  eng::PlayerPrefs::SetFloat(VolumeSoundSettingsParam, value);
}
