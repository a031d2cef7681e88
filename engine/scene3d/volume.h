#pragma once
// A post-processing volume: a profile by name applied with a weight in 0..1.
#include <algorithm>
#include <string>

#include "engine/core/component.h"

namespace eng {

class Volume : public Component {
 public:
  Volume() { _ticks = false; }
  float weight() const { return _weight; }
  void SetWeight(float w) { _weight = std::clamp(w, 0.0f, 1.0f); }
  const std::string& profile() const { return _profile; }
  void SetProfile(std::string profile) { _profile = std::move(profile); }
  // The weight that applies now: 0 while disabled or inactive.
  float effectiveWeight() const { return isActiveAndEnabled() ? _weight : 0; }

 private:
  float _weight = 1;
  std::string _profile;
};

}  // namespace eng
