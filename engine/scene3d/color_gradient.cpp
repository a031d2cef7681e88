/*
 * Evaluates a colour gradient by sampling two independent key lists, one for red, green and blue
 * and one for alpha, with the same template. The sampling relies on the time order that SetKeys
 * establishes, and holds the end keys' values outside their range.
 */
#include "engine/scene3d/color_gradient.h"

#include <algorithm>

namespace eng {
namespace {
// Index of the key at or after t; keys sorted by time.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
  // An empty list gives the caller's fallback, so a gradient without keys evaluates to opaque
  // white.
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    float span = keys[i].time - keys[i - 1].time;
    // For keys at 0.25 and 0.75, t = 0.5 gives 0.25 / 0.5 = 0.5, halfway between the two values.
    float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    Value a = get(keys[i - 1]), b = get(keys[i]);
    return a + (b - a) * f;
  }
  return get(keys.back());
}
struct Rgb {
  float r, g, b;
  Rgb operator+(Rgb o) const { return {r + o.r, g + o.g, b + o.b}; }
  Rgb operator-(Rgb o) const { return {r - o.r, g - o.g, b - o.b}; }
  Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};
}  // namespace

ColorGradient::ColorGradient() { SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}}); }

void ColorGradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  // Stable, so keys sharing a time stay in the given order: the first ends the blend before that
  // time and the last starts the one after it, which makes a hard step.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  _colorKeys = std::move(colorKeys);
  _alphaKeys = std::move(alphaKeys);
}

Color ColorGradient::Evaluate(float time) const {
  Rgb rgb = Sample(_colorKeys, time, Rgb{1, 1, 1}, [](const GradientColorKey& k) { return Rgb{k.color.r, k.color.g, k.color.b}; });
  float a = Sample(_alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return {rgb.r, rgb.g, rgb.b, a};
}

}  // namespace eng
