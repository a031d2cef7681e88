/*
 * Produces repeatable pseudo-random numbers from four words of state. Each draw, whether an int, a
 * float or a colour, goes through Next and advances that state, so the number and order of draws
 * decide all later results. Random forwards to one generator shared by the whole program.
 */
#include "engine/math/random.h"

#include <random>

#include "engine/math/mathf.h"

namespace eng {

RandomGenerator::RandomGenerator(uint32_t seed) {
  // Spread the seed over the four words (Knuth's multiplicative recurrence).
  _x = seed;
  // The added 1 means that a zero word is followed by 1, so even seed 0 never leaves all four
  // words zero, a state Next couldn't get out of.
  _y = _x * 1812433253u + 1u;
  _z = _y * 1812433253u + 1u;
  _w = _z * 1812433253u + 1u;
}

uint32_t RandomGenerator::Next() {
  uint32_t t = _x ^ (_x << 11);
  _x = _y;
  _y = _z;
  _z = _w;
  _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
  return _w;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Computed in 64 bits because max - min can exceed the int range, as from INT_MIN to INT_MAX.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Next() % span));
}

// Takes the low 23 bits; dividing by their largest value makes 1.0 reachable.
float RandomGenerator::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float RandomGenerator::Range(float min, float max) {
  // Clamped so that float rounding never leaves the range.
  float v = Mathf::LerpUnclamped(min, max, value());
  // Reversed bounds are accepted, with the clamp's limits swapped to match.
  return min <= max ? Mathf::Clamp(v, min, max) : Mathf::Clamp(v, max, min);
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax) {
  float h = Mathf::Lerp(hueMin, hueMax, value());
  float s = Mathf::Lerp(saturationMin, saturationMax, value());
  float v = Mathf::Lerp(valueMin, valueMax, value());
  return Color::HSVToRGB(h, s, v);
}

RandomGenerator& Random::Shared() {
  // Created and seeded on the first call.
  static RandomGenerator shared(std::random_device{}());
  return shared;
}

void Random::InitState(int seed) { Shared() = RandomGenerator(static_cast<uint32_t>(seed)); }

}  // namespace eng
