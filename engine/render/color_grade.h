#pragma once
// The colour adjustments of the enabled post-processing volumes, blended by their weights, and their effect
// on one colour (the painter applies the same steps per pixel).
#include "engine/math/color.h"

namespace eng::render {

struct ColorGrade {
  float exposure = 0;    // stops
  float contrast = 0;    // -100..100
  float saturation = 0;  // -100..100
  Color filter = Color::white();

  // Each volume moves the grade towards its own adjustments by its effective weight, in registry order.
  static ColorGrade FromVolumes();
  // Exposure and filter, then contrast around mid grey, then saturation around the luminance; 0..1.
  Color Apply(Color c) const;
};

}  // namespace eng::render
