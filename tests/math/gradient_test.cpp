/*
 * Evaluates gradients with blended, fixed and missing keys, where colour and alpha have separate
 * key lists.
 */
#include "engine/math/gradient.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

void ExpectColorNear(Color a, Color b, float t) {
  EXPECT_NEAR(a.r, b.r, 1e-5f) << t;
  EXPECT_NEAR(a.g, b.g, 1e-5f) << t;
  EXPECT_NEAR(a.b, b.b, 1e-5f) << t;
  EXPECT_NEAR(a.a, b.a, 1e-5f) << t;
}

TEST(Gradient, DefaultIsOpaqueWhite) {
  Gradient g;
  ExpectColorNear(g.Evaluate(0.3f), Color::white(), 0.3f);
}

TEST(Gradient, BlendBetweenColourAndAlphaKeys) {
  Gradient g;
  // The colour keys are out of time order, so the results hold only if the gradient orders them.
  // At 0.25 the colour is halfway from red to green, while alpha is (0.25 - 0.2) / 0.4 = 0.125 of
  // the way from 1 to 0, hence 0.875.
  g.SetKeys({{Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}}, {{1, 0.2f}, {0, 0.6f}});
  struct Case {
    float t;
    Color c;
  } cases[] = {{-1, {1, 0, 0, 1}},         {0, {1, 0, 0, 1}},      {0.25f, {0.5f, 0.5f, 0, 0.875f}},
               {0.4f, {0.2f, 0.8f, 0, 0.5f}}, {0.5f, {0, 1, 0, 0.25f}}, {0.75f, {0, 0.5f, 0.5f, 0}},
               {2, {0, 0, 1, 0}}};
  for (const auto& c : cases) ExpectColorNear(g.Evaluate(c.t), c.c, c.t);
}

TEST(Gradient, FixedModeTakesTheNextKey) {
  Gradient g;
  g.mode = GradientMode::Fixed;
  g.SetKeys({{Color::red(), 0.25f}, {Color::blue(), 0.75f}}, {{0.5f, 0.5f}});
  ExpectColorNear(g.Evaluate(0.1f), {1, 0, 0, 0.5f}, 0.1f);
  // A time exactly on a key takes that key; 0.3 already takes the blue one at 0.75, whose colour
  // also holds after it.
  ExpectColorNear(g.Evaluate(0.25f), {1, 0, 0, 0.5f}, 0.25f);
  ExpectColorNear(g.Evaluate(0.3f), {0, 0, 1, 0.5f}, 0.3f);
  ExpectColorNear(g.Evaluate(0.9f), {0, 0, 1, 0.5f}, 0.9f);
}

TEST(Gradient, NoKeysGiveWhite) {
  Gradient g;
  g.SetKeys({}, {});
  ExpectColorNear(g.Evaluate(0.5f), Color::white(), 0.5f);
}

}  // namespace
}  // namespace eng
