#pragma once
// Colour gradient over 0..1 with separate colour and alpha keys. Outside the keys the first or last key
// holds; no keys of a kind give white or alpha 1.
#include <vector>

#include "engine/math/color.h"

namespace eng {

struct GradientColorKey {
  Color color;
  float time = 0;
  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys
  Fixed,  // each key's value holds from the previous key up to and including its own time
};

class Gradient {
 public:
  // White, opaque: keys at 0 and 1.
  Gradient();
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }
  GradientMode mode = GradientMode::Blend;

  // time is clamped to 0..1.
  Color Evaluate(float time) const;

 private:
  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
};

}  // namespace eng
