/*
 * Tests blending, stepping and damping of 2D and 3D vectors, including where they stop.
 */
#include "engine/math/vector.h"

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace eng {
namespace {

TEST(Vector, LerpClampsUnclampedDoesNot) {
  Vector3 a{0, 0, 0}, b{10, 20, -10};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(5, 10, -5));
  EXPECT_EQ(Vector3::Lerp(a, b, 3), b);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2), Vector3(20, 40, -20));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, -1), Vector2(0, 0));
  EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {4, 8}, 0.25f), Vector2(1, 2));
}

TEST(Vector, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
  // Start and target coincide, so there is no direction to normalise and the point must stay put.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 0}, 3), Vector2(0, 0));
  // The distance is 5, so a step of 2.5 covers half of both components.
  Vector2 step = Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f);
  EXPECT_FLOAT_EQ(step.x, 1.5f);
  EXPECT_FLOAT_EQ(step.y, 2.0f);
}

TEST(Vector, SmoothDampConvergesOnStraightLineWithoutOvershoot) {
  Vector3 target{3, 4, 0};
  Vector3 value, velocity;
  for (int frame = 0; frame < 600; ++frame) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60);
    // The target lies 5 from the origin, so a greater length would be an overshoot. The next check
    // holds for points on the line through (3, 4).
    ASSERT_LE(value.magnitude(), 5.0f + 1e-5f);
    ASSERT_NEAR(value.x * 4, value.y * 3, 1e-4f);
  }
  EXPECT_NEAR(Vector3::Distance(value, target), 0, 1e-3f);

  Vector2 v2, vel2;
  // The speed limit of 1 still leaves ample time: 10 seconds for a distance of 2.
  for (int frame = 0; frame < 600; ++frame) v2 = Vector2::SmoothDamp(v2, {-2, 0}, vel2, 0.25f, 1, 1.0f / 60);
  EXPECT_NEAR(v2.x, -2, 1e-3f);
}

}  // namespace
}  // namespace eng
