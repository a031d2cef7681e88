#pragma once
// Plays clips on its object: one main clip (Play, Stop, loop) and any number of one-shots sounding
// over it, each with the volume and pitch the source had when it started. Playback time advances
// with unscaled time × pitch; a voice that is not looping ends at the end of its clip.
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return _clip; }
  void SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
  float volume() const { return _volume; }
  // Clamped to 0..1.
  void SetVolume(float v);
  float pitch() const { return _pitch; }
  void SetPitch(float p);
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  bool mute() const { return _mute; }
  void SetMute(bool mute);
  const AudioMixerGroupPtr& outputAudioMixerGroup() const { return _group; }
  void SetOutputAudioMixerGroup(AudioMixerGroupPtr group) { _group = std::move(group); }

  // Starts the clip from the beginning (restarting it when it plays); nothing without a clip.
  void Play();
  // Stops the main clip and every one-shot.
  void Stop();
  // Whether the main clip is sounding.
  bool isPlaying() const { return _main.has_value(); }
  // Seconds into the main clip.
  float time() const { return _main ? _main->position : 0; }
  // Plays a clip once over whatever sounds, at volume × volumeScale and the current pitch.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
  // One-shots still sounding.
  const std::vector<AudioVoice>& oneShots() const { return _oneShots; }

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  AudioVoice MakeVoice(const AudioClipPtr& clip, float volume, bool oneShot);
  void ChangeMain();
  static bool Advance(AudioVoice& voice, float dt);

  AudioClipPtr _clip;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _mute = false;
  AudioMixerGroupPtr _group;
  std::optional<AudioVoice> _main;
  std::vector<AudioVoice> _oneShots;
};

}  // namespace eng
