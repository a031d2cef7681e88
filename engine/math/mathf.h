#pragma once
// Scalar helpers for game code. Every float-to-int conversion is defined: NaN and infinities give 0,
// values outside the int range are clamped to it.
#include <limits>

namespace eng {

class Mathf {
 public:
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

  static float Clamp(float value, float min, float max);
  static int Clamp(int value, int min, int max);
  static float Clamp01(float value);
  static float Lerp(float a, float b, float t);
  static float LerpUnclamped(float a, float b, float t);
  // 0..1 position of value between a and b; 0 when a == b.
  static float InverseLerp(float a, float b, float value);
  static float MoveTowards(float current, float target, float maxDelta);
  // Critically damped spring towards target; currentVelocity is carried between calls.
  // deltaTime <= 0 leaves current and the velocity unchanged.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  // t wrapped into 0..length (length <= 0 gives 0), also for negative t.
  static float Repeat(float t, float length);
  // t bouncing between 0 and length.
  static float PingPong(float t, float length);
  static bool Approximately(float a, float b);

  // Nearest integer, a half going to the even neighbour.
  static int RoundToInt(float value);
  // The same for a double, without passing through a float.
  static int RoundDoubleToInt(double value);
  static int FloorToInt(float value);
  static int CeilToInt(float value);
  // Truncation towards zero (a cast to int).
  static int TruncToInt(double value);
  static float Round(float value);

  // 1 for values >= 0 (including 0), else -1.
  static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
  static float Abs(float value);
  static int Abs(int value);
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }

  // Shortest signed difference in degrees from current to target (-180..180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
};

}  // namespace eng
