/*
 * Tests the shared random generator for repeatable sequences and for the bounds of its integer,
 * float and colour draws.
 */
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

std::vector<float> Draw(int seed) {
  // Reseeding here makes each call independent of earlier draws, so the order in which two calls
  // are evaluated does not matter.
  Random::InitState(seed);
  std::vector<float> values;
  for (int i = 0; i < 20; ++i) values.push_back(static_cast<float>(Random::Range(0, 1000)) + Random::value());
  return values;
}

TEST(Random, SameSeedSameSequence) {
  EXPECT_EQ(Draw(42), Draw(42));
  EXPECT_NE(Draw(42), Draw(43));
  Random::InitState(7);
  Color a = Random::ColorHSV(0, 1, 1, 1, 1, 1);
  Random::InitState(7);
  EXPECT_EQ(Random::ColorHSV(0, 1, 1, 1, 1, 1), a);
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
  Random::InitState(1);
  std::vector<int> seen(5, 0);
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // Shifts -2..2 to the indexes 0..4; the assertions above keep a bad draw from writing outside
    // the vector.
    ++seen[v + 2];
  }
  for (int count : seen) EXPECT_GT(count, 0);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The span here does not fit into an int.
  int wide = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatRangeAndValueStayInBounds) {
  Random::InitState(3);
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    float u = Random::value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ColorHsvHonoursRanges) {
  Random::InitState(9);
  for (int i = 0; i < 100; ++i) {
    // Zero saturation makes the random hue irrelevant, so the channels all equal the fixed value
    // 0.5.
    Color c = Random::ColorHSV(0, 1, 0, 0, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
    EXPECT_EQ(c.a, 1.0f);
  }
}

}  // namespace
}  // namespace eng
