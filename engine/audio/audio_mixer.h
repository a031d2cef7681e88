#pragma once
// A mixer with named groups whose volumes are in decibels, each exposed as a parameter of the same
// name. The default mixer has the groups "Music" and "Sound" at 0 dB.
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioMixerGroup {
  std::string name;
  float volumeDb = 0;
  // Linear gain of the volume (0 dB = 1).
  float gain() const;
};
using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

class AudioMixer {
 public:
  explicit AudioMixer(const std::vector<std::string>& groups = {"Music", "Sound"});

  // False, changing nothing, for a name that is not an exposed parameter.
  bool SetFloat(const std::string& parameter, float decibels);
  bool GetFloat(const std::string& parameter, float& decibels) const;
  // None for an unknown group.
  AudioMixerGroupPtr FindGroup(const std::string& name) const;

 private:
  std::vector<AudioMixerGroupPtr> _groups;
};

}  // namespace eng
