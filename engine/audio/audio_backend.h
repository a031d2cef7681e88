#pragma once
// Where sounds go. The headless backend records them; the device backend (SdlAudioBackend) plays them.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace eng {

// One sounding clip of a source. Volume and pitch are the source's when it started (a one-shot keeps
// them; the source's main voice follows later changes through Change).
struct AudioVoice {
  int id = 0;
  std::string source;  // the source's object name
  AudioClipPtr clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool oneShot = false;
  AudioMixerGroupPtr group;  // none: straight to the output
  float position = 0;        // seconds into the clip
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Start(const AudioVoice& voice) = 0;
  virtual void Change(const AudioVoice& voice) = 0;
  virtual void Stop(int voiceId) = 0;
  // A mixer group's volume changed; voices routed to it follow.
  virtual void GroupChanged(const AudioMixerGroup& group) { (void)group; }

  static AudioBackend& Current();
  static void Set(std::unique_ptr<AudioBackend> backend);
};

// Records what plays (tests, headless runs).
class HeadlessAudioBackend : public AudioBackend {
 public:
  void Start(const AudioVoice& voice) override;
  void Change(const AudioVoice& voice) override {
    if (keep) changed.push_back(voice);
  }
  void Stop(int voiceId) override {
    if (keep) stopped.push_back(voiceId);
  }

  // Installs a fresh recorder as the current backend and returns it.
  static HeadlessAudioBackend* Install();

  // With logPlays every started voice is logged (info): what a device would have played, in order.
  bool logPlays = false;
  // With keep the calls are kept in the lists below. The backend in place when none was set keeps
  // nothing, so a long run without a sound device does not grow.
  bool keep = true;
  std::vector<AudioVoice> started;
  std::vector<AudioVoice> changed;
  std::vector<int> stopped;
};

}  // namespace eng
