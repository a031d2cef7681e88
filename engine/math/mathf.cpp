/*
 * Implements scalar clamping, interpolation, wrapping, rounding and damping on plain floats,
 * doubles and ints. The float-to-int conversions first round in double, which holds every float
 * and int exactly, then share one checked cast. Nothing is stored here: the spring's velocity
 * belongs to the caller and is updated through a reference.
 */
#include "engine/math/mathf.h"

#include <climits>
#include <cmath>

namespace eng {
namespace {
// Integral double to int with NaN/infinity as 0 and clamping to the int range.
int ToIntChecked(double integral) {
  // Must come before the comparisons: NaN would fail both of them and reach the cast, which is
  // undefined for values an int can't hold.
  if (!std::isfinite(integral)) return 0;
  if (integral >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (integral <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(integral);
}

double RoundHalfEven(double value) {
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  // An exact half picks the even neighbour: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
  // becomes 4, -2.5 has floor -3 and becomes -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}
}  // namespace

float Mathf::Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Mathf::Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Mathf::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float Mathf::InverseLerp(float a, float b, float value) {
  // Avoids a division by zero. Reversed ends work too: a = 10, b = 0, value = 4 gives -6 / -10 =
  // 0.6.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) without calling it. A smoothTime of 0.5 and deltaTime of 0.25 give x = 1
  // and decay 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees limits its speed; the target is then moved to match, so
  // originalTarget is kept for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // Without this the leftover velocity would carry the next call past the target.
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  // floor rounds down for negatives as well, so t = -1 with length 3 gives -1 + 3 = 2. The clamp
  // below absorbs rounding error.
  float r = t - std::floor(t / length) * length;
  return Clamp(r, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 5 stays 5 in the doubled period and folds back to 3 - 2 = 1.
  return length - std::fabs(t - length);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance grows with the larger operand; the tiny Epsilon term keeps it above zero, so
  // that 0 matches 0 under the strict comparison.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::RoundToInt(float value) { return ToIntChecked(RoundHalfEven(value)); }
int Mathf::RoundDoubleToInt(double value) { return ToIntChecked(RoundHalfEven(value)); }
int Mathf::FloorToInt(float value) { return ToIntChecked(std::floor(static_cast<double>(value))); }
int Mathf::CeilToInt(float value) { return ToIntChecked(std::ceil(static_cast<double>(value))); }
int Mathf::TruncToInt(double value) { return ToIntChecked(std::trunc(value)); }
float Mathf::Round(float value) { return static_cast<float>(RoundHalfEven(value)); }

float Mathf::Abs(float value) { return std::fabs(value); }
// -INT_MIN doesn't fit in an int, so that one input gives INT_MAX.
int Mathf::Abs(int value) { return value == INT_MIN ? INT_MAX : (value < 0 ? -value : value); }

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

// The result isn't wrapped: a = 350, b = 10, t = 1 gives 370.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace eng
