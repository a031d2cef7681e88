/*
 * Evaluates a colour gradient by looking up colour keys and alpha keys independently and joining
 * the two results. SetKeys sorts both lists by time, and the binary search in Sample depends on
 * that order. Evaluate clamps the time once and uses it for both lookups.
 */
#include "engine/math/gradient.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace eng {
namespace {
template <typename Key, typename Value, typename Lerp>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Value Key::*member,
             Lerp lerp) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().*member;
  if (t >= keys.back().time) return keys.back().*member;
  auto next = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float v) { return k.time < v; });
  if (mode == GradientMode::Fixed || next->time == t) return (*next).*member;
  const Key& prev = *(next - 1);
  // Here prev.time < t < next->time, so the divisor is above zero. Keys at 0.2 and 0.6 with t =
  // 0.3 give f = 0.25.
  float f = (t - prev.time) / (next->time - prev.time);
  return lerp(prev.*member, (*next).*member, f);
}
}  // namespace

Gradient::Gradient() {
  SetKeys({{Color::white(), 0.0f}, {Color::white(), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys with equal times keep their given order and form a hard step: earlier times
  // blend towards the first of them, later times blend from the last.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  _colorKeys = std::move(colorKeys);
  _alphaKeys = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
  float t = Mathf::Clamp01(time);
  Color c = Sample(_colorKeys, t, mode, Color::white(), &GradientColorKey::color,
                   [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
  // Overwrites the alpha blended from the colour keys, so a colour key's own alpha has no effect.
  c.a = Sample(_alphaKeys, t, mode, 1.0f, &GradientAlphaKey::alpha,
               [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
  return c;
}

}  // namespace eng
