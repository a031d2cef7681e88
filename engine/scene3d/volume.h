#pragma once
// A post-processing volume: a profile by name with its colour adjustments, applied with a weight in 0..1.
#include <algorithm>
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/math/color.h"

namespace eng {

// Applied to the camera image: exposure in stops, contrast and saturation from -100 to 100, a multiplied
// colour filter.
struct ColorAdjustments {
  float postExposure = 0;
  float contrast = 0;
  float saturation = 0;
  Color colorFilter = Color::white();
};

class Volume : public Component {
 public:
  Volume() {
    _ticks = false;
    JoinRegistry(Enabled());
  }
  // The enabled volumes on active objects.
  static ComponentRegistry& Enabled() {
    static ComponentRegistry registry;
    return registry;
  }
  ColorAdjustments colorAdjustments;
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
