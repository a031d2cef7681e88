#pragma once
// Pseudo-random generators (xorshift128), deterministic for a seed. `Random` is the game's shared one, seeded
// from the system at start; code that must not disturb its sequence keeps a `RandomGenerator` of its own.
#include <cstdint>

#include "engine/math/color.h"

namespace eng {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed);
  // min..max-1; min when max <= min.
  int Range(int min, int max);
  // min..max, both included.
  float Range(float min, float max);
  // 0..1, both included.
  float value();
  // Hue, saturation and value each drawn from its range (0..1); alpha 1.
  Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                 float valueMin = 0, float valueMax = 1);

 private:
  uint32_t Next();
  uint32_t _x, _y, _z, _w;
};

class Random {
 public:
  static void InitState(int seed);
  static int Range(int min, int max) { return Shared().Range(min, max); }
  static float Range(float min, float max) { return Shared().Range(min, max); }
  static float value() { return Shared().value(); }
  static Color ColorHSV(float hueMin = 0, float hueMax = 1, float saturationMin = 0, float saturationMax = 1,
                        float valueMin = 0, float valueMax = 1) {
    return Shared().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax);
  }

 private:
  static RandomGenerator& Shared();
};

}  // namespace eng
