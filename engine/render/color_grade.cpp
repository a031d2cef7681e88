/*
 * Folds the enabled volumes into one grade, starting from neutral values, and applies such a grade
 * to a single colour.
 */
#include "engine/render/color_grade.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/scene3d/volume.h"

namespace eng::render {

ColorGrade ColorGrade::FromVolumes() {
  ColorGrade grade;
  for (Component* c : Volume::Enabled().All()) {
    const auto* volume = static_cast<const Volume*>(c);
    const float w = volume->effectiveWeight();
    if (w <= 0) continue;
    const ColorAdjustments& a = volume->colorAdjustments;
    // Order matters: exposures 2 then 0, both at weight 0.5, give 0.5, while 0 then 2 give 1.
    grade.exposure = Mathf::Lerp(grade.exposure, a.postExposure, w);
    grade.contrast = Mathf::Lerp(grade.contrast, a.contrast, w);
    grade.saturation = Mathf::Lerp(grade.saturation, a.saturation, w);
    grade.filter = Color::Lerp(grade.filter, a.colorFilter, w);
  }
  return grade;
}

Color ColorGrade::Apply(Color c) const {
  const float gain = std::pow(2.0f, exposure);
  float rgb[3] = {c.r * gain * filter.r, c.g * gain * filter.g, c.b * gain * filter.b};
  // Contrast 100 doubles the distance from mid grey, so 0.75 becomes 1; -100 turns everything into
  // 0.5.
  const float k = 1 + contrast / 100;
  for (float& v : rgb) v = (v - 0.5f) * k + 0.5f;
  const float luma = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
  const float s = 1 + saturation / 100;
  // Clamping waits until here, so values outside 0..1 still count in the luminance.
  for (float& v : rgb) v = Mathf::Clamp01(luma + (v - luma) * s);
  return {rgb[0], rgb[1], rgb[2], c.a};
}

}  // namespace eng::render
