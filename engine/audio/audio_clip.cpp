#include "engine/audio/audio_clip.h"

#include <map>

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

AudioClipPtr AudioClip::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void AudioClip::ClearRegistry() { Registry().clear(); }

}  // namespace eng
