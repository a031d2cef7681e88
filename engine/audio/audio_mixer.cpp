/*
 * Keeps named volume groups and tells the current backend when one changes. Groups are shared, so
 * whoever holds one sees its new volume without being routed again.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

#include "engine/audio/audio_backend.h"

namespace eng {

// Amplitude scale: -20 dB gives 0.1, +20 dB gives 10.
float AudioMixerGroup::gain() const { return std::pow(10.0f, volumeDb / 20.0f); }

AudioMixer::AudioMixer(const std::vector<std::string>& groups) {
  for (const std::string& g : groups) _groups.push_back(std::make_shared<AudioMixerGroup>(AudioMixerGroup{g, 0}));
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  auto group = FindGroup(parameter);
  if (!group) return false;
  group->volumeDb = decibels;
  // Comes after the store, because the backend reads the new gain from the group.
  AudioBackend::Current().GroupChanged(*group);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  auto group = FindGroup(parameter);
  if (!group) return false;
  decibels = group->volumeDb;
  return true;
}

AudioMixerGroupPtr AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& g : _groups)
    if (g->name == name) return g;
  return nullptr;
}

}  // namespace eng
