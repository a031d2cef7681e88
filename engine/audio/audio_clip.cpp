/*
 * Keeps a process-wide map of clips by name, filled by Register and Load and read by Find.
 * Ownership is shared, so a clip replaced or cleared here lives on while a source or voice holds
 * it.
 */
#include "engine/audio/audio_clip.h"

#include <map>

#include "engine/audio/wav_info.h"
#include "engine/core/log.h"

namespace eng {
namespace {
std::map<std::string, AudioClipPtr>& Registry() {
  static std::map<std::string, AudioClipPtr> clips;
  return clips;
}
}  // namespace

AudioClipPtr AudioClip::Register(std::string name, float length) {
  auto clip = std::make_shared<AudioClip>(name, length);
  Registry()[std::move(name)] = clip;
  return clip;
}

AudioClipPtr AudioClip::Load(std::string name, const std::string& path) {
  std::optional<float> length = WavLength(path);
  if (!length) Log::Error("Sound file " + path + " of clip " + name + " cannot be read");
  // An unreadable file also loses its path, so SdlAudioBackend skips the clip, while Find still
  // returns it.
  auto clip = std::make_shared<AudioClip>(name, length.value_or(0), length ? path : std::string());
  Registry()[std::move(name)] = clip;
  return clip;
}

AudioClipPtr AudioClip::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void AudioClip::ClearRegistry() { Registry().clear(); }

}  // namespace eng
