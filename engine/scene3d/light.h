#pragma once
// A light source: kind, colour, intensity, shadow kind and strength. Its direction is its transform's
// forward axis.
#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/math/color.h"

namespace eng {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
 public:
  Light() {
    _ticks = false;
    JoinRegistry(Enabled());
  }
  // The enabled lights on active objects.
  static ComponentRegistry& Enabled() {
    static ComponentRegistry registry;
    return registry;
  }
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1;
};

}  // namespace eng
