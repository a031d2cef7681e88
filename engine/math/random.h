#pragma once
// The shared pseudo-random generator (xorshift128). Deterministic for a seed; seeded from the system at start.
#include <cstdint>

#include "engine/math/color.h"

namespace eng {

class Random {
 public:
  static void InitState(int seed);
  // min..max-1; min when max <= min.
  static int Range(int min, int max);
  // min..max, both included.
  static float Range(float min, float max);
  // 0..1, both included.
  static float value();
  // Hue, saturation and value each drawn from its range (0..1); alpha 1.
  static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                        float valueMin = 0, float valueMax = 1);

 private:
  static uint32_t Next();
};

}  // namespace eng
