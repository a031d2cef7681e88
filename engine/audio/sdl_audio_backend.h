#pragma once
// Plays voices on the sound device through SDL2_mixer, which decodes the clips' files (WAV, OGG). Each voice
// takes a mixer channel; its loudness is the voice volume times the linear gain of its mixer group, clamped
// to the channel's full scale. A voice at a pitch other than 1 plays a copy of the clip resampled once.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace eng {

class SdlAudioBackend : public AudioBackend {
 public:
  // The backend on the opened sound device, or none with the reason in error.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Start(const AudioVoice& voice) override;
  void Change(const AudioVoice& voice) override;
  void Stop(int voiceId) override;
  void GroupChanged(const AudioMixerGroup& group) override;

 private:
  struct Playing {
    int channel = -1;
    AudioVoice voice;
    Mix_Chunk* chunk = nullptr;
    bool ownsChunk = false;  // a resampled copy, freed with the voice
  };
  SdlAudioBackend() = default;
  // The decoded clip, cached by file; none (logged once) when it cannot be decoded.
  Mix_Chunk* Decoded(const AudioClip& clip);
  void ApplyVolume(const Playing& playing) const;
  void Forget(std::map<int, Playing>::iterator it);

  int _frequency = 0;
  int _channels = 0;
  bool _resamples = false;  // the device takes 16-bit samples, which the pitch copies are made of
  std::map<std::string, Mix_Chunk*> _chunks;
  std::map<int, Playing> _voices;  // by voice id
};

}  // namespace eng
