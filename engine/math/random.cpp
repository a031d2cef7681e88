#include "engine/math/random.h"

#include <random>

#include "engine/math/mathf.h"

namespace eng {
namespace {
struct State {
  uint32_t x, y, z, w;
};

State Seeded(uint32_t seed) {
  // Spread the seed over the four words (Knuth's multiplicative recurrence).
  State s;
  s.x = seed;
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}

State& Current() {
  static State state = Seeded(std::random_device{}());
  return state;
}
}  // namespace

void Random::InitState(int seed) { Current() = Seeded(static_cast<uint32_t>(seed)); }

uint32_t Random::Next() {
  State& s = Current();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(Next() % span));
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFFu) / 8388607.0f; }

float Random::Range(float min, float max) {
  // Clamped so that float rounding never leaves the range.
  float v = Mathf::LerpUnclamped(min, max, value());
  return min <= max ? Mathf::Clamp(v, min, max) : Mathf::Clamp(v, max, min);
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
  float h = Mathf::Lerp(hueMin, hueMax, value());
  float s = Mathf::Lerp(saturationMin, saturationMax, value());
  float v = Mathf::Lerp(valueMin, valueMax, value());
  return Color::HSVToRGB(h, s, v);
}

}  // namespace eng
