/*
 * Pins down the scalar helpers at their edges: rounding and saturation to int, clamping, wrapping
 * of negative input, damping over many frames and angles across a full turn. Most tests run a
 * small table and print the input when a row fails. The damping tests instead feed each result and
 * velocity into the next call.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Halves go to the even neighbour, NaN and the infinities give 0, and finite values beyond int
// saturate. 2147483648 is one above INT_MAX, and a plain cast of it to int is undefined in C++.
TEST(Mathf, RoundToIntHalvesGoToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0},   {1.5f, 2},     {2.5f, 2},   {3.5f, 4},    {-0.5f, 0},   {-1.5f, -2},
               {-2.5f, -2}, {2.4999f, 2},  {2.5001f, 3}, {-2.6f, -3}, {0.0f, 0},    {7.0f, 7},
               {kNaN, 0},   {kInf, 0},     {-kInf, 0},  {1e20f, INT_MAX}, {-1e20f, INT_MIN},
               {2147483648.0f, INT_MAX}, {-2147483648.0f, INT_MIN}};
  for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, FloorCeilTruncAreDefinedForEveryFloat) {
  struct Case {
    float in;
    int floor, ceil, trunc;
  } cases[] = {{1.7f, 1, 2, 1},     {-1.2f, -2, -1, -1}, {3.0f, 3, 3, 3},
               {kNaN, 0, 0, 0},     {kInf, 0, 0, 0},     {-kInf, 0, 0, 0},
               {3e9f, INT_MAX, INT_MAX, INT_MAX}, {-3e9f, INT_MIN, INT_MIN, INT_MIN}};
  // 1.7 separates ceil from trunc and -1.2 separates floor from trunc, so swapping two of the
  // functions shows up.
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
  }
}

TEST(Mathf, LerpClampsAndUnclampedExtrapolates) {
  struct Case {
    float t, clamped, unclamped;
  } cases[] = {{-1, 10, 0}, {0, 10, 10}, {0.25f, 12.5f, 12.5f}, {1, 20, 20}, {2, 20, 30}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, c.t), c.clamped) << c.t;
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, c.t), c.unclamped) << c.t;
  }
}

TEST(Mathf, InverseLerpClampsAndHandlesEqualEnds) {
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
  // Reversed ends work too: (12 - 20) / (10 - 20) = 0.8. Equal ends would divide by zero and give
  // 0 instead.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
}

TEST(Mathf, ClampAndMoveTowards) {
  EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-4, 0, 3), 0);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.1f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  // The step is a distance and the target gives its direction. From 9 only 1 is left, less than
  // the step, so the target itself comes back.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

TEST(Mathf, RepeatAndPingPongWithNegatives) {
  struct Case {
    float t, repeat, pingPong;
  } cases[] = {{0, 0, 0},       {2.5f, 2.5f, 2.5f}, {3, 0, 3},         {4, 1, 2},
               {7, 1, 1},       {-1, 2, 1},         {-0.5f, 2.5f, 0.5f}, {-4, 2, 2}};
  // Repeat has period 3 and PingPong period 6. For 4 the latter is on its way back, 6 - 4 = 2; for
  // -4 it is at -4 + 6 = 2 on the way up.
  for (const auto& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, 3), c.repeat, 1e-5f) << c.t;
    EXPECT_NEAR(Mathf::PingPong(c.t, 3), c.pingPong, 1e-5f) << c.t;
  }
  EXPECT_EQ(Mathf::Repeat(5, 0), 0);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
  for (float target : {10.0f, -10.0f}) {
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 600; ++frame) {
      // The velocity is updated by the call and has to be kept between frames; 600 frames make 10
      // seconds.
      value = Mathf::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
      if (target > 0)
        ASSERT_LE(value, target) << frame;
      else
        ASSERT_GE(value, target) << frame;
    }
    EXPECT_NEAR(value, target, 1e-3f);
    EXPECT_NEAR(velocity, 0, 1e-3f);
  }
}

TEST(Mathf, SmoothDampLimitsSpeedAndIgnoresZeroDelta) {
  float velocity = 0, value = 0;
  for (int frame = 0; frame < 10; ++frame) {
    float next = Mathf::SmoothDamp(value, 1000, velocity, 0.1f, 5, 0.1f);
    // A speed limit of 5 over 0.1 seconds allows 0.5 per call, however far away the target is.
    EXPECT_LE(next - value, 5 * 0.1f + 1e-4f);
    value = next;
  }
  // With no time passed, both the value and the velocity must come back unchanged.
  velocity = 2;
  EXPECT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, Mathf::Infinity, 0), 4);
  EXPECT_EQ(velocity, 2);
}

TEST(Mathf, Angles) {
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  // 540 is 180 plus a full turn; the exact opposite is reported as +180, not -180.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
  // Half of the 20 degree difference is added to 350, and the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2), 90);
}

TEST(Mathf, ApproximatelySignAbs) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(-3), -1);
  // INT_MIN has no positive counterpart in int, so the result saturates.
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
  EXPECT_EQ(Mathf::Min(2, 3), 2);
  EXPECT_FLOAT_EQ(Mathf::Max(2.5f, -3.0f), 2.5f);
}

}  // namespace
}  // namespace eng
