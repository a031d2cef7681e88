/*
 * Checks how a curve is evaluated between, at and beyond its keys, and how keys are ordered and
 * added.
 */
#include "engine/math/animation_curve.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(AnimationCurve, EmptyCurveIsZero) {
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_EQ(curve.Evaluate(0.5f), 0);
}

TEST(AnimationCurve, LinearCurveTable) {
  // The slope is 10 per unit of time, so 1.5 gives 15; times outside 1 to 3 hold the nearest end
  // value.
  AnimationCurve curve = AnimationCurve::Linear(1, 10, 3, 30);
  struct Case {
    float t, v;
  } cases[] = {{-5, 10}, {1, 10}, {1.5f, 15}, {2, 20}, {2.5f, 25}, {3, 30}, {100, 30}};
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.v, 1e-4f) << c.t;
}

TEST(AnimationCurve, EaseInOutIsFlatAtTheEnds) {
  AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(0.1f), 0.028f, 1e-5f);  // 3t^2 - 2t^3
  EXPECT_NEAR(curve.Evaluate(0.9f), 0.972f, 1e-5f);
}

TEST(AnimationCurve, KeysAreSortedAndHermiteUsesTangents) {
  // The later key goes in first to show the sort; the 4 is the out tangent of the key at time 0.
  AnimationCurve curve({Keyframe(2, 0, 0, 0), Keyframe(0, 0, 0, 4)});
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve.keys()[0].time, 0);
  // h10(0.5) * dt * out = 0.125 * 2 * 4.
  EXPECT_NEAR(curve.Evaluate(1), 1.0f, 1e-6f);
  EXPECT_EQ(curve.AddKey(1, 7), 1);
  // A second key at time 1 is refused with -1, and the 7 stays.
  EXPECT_EQ(curve.AddKey(1, 8), -1);
  EXPECT_NEAR(curve.Evaluate(1), 7, 1e-6f);
  AnimationCurve single({Keyframe(5, 3)});
  EXPECT_EQ(single.Evaluate(0), 3);
  EXPECT_EQ(single.Evaluate(9), 3);
}

}  // namespace
}  // namespace eng
