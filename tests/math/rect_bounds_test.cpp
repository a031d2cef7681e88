/*
 * Checks the 2D rectangle and the 3D box, which are built differently: a Rect from its corner and
 * size, a Bounds from its centre and size. They also differ at the far edge, which a Rect excludes
 * and a Bounds includes.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"

namespace eng {
namespace {

TEST(Rect, GeometryAndContains) {
  Rect r(10, 20, 100, 50);
  EXPECT_EQ(r.center(), Vector2(60, 45));
  EXPECT_EQ(r.min(), Vector2(10, 20));
  EXPECT_EQ(r.max(), Vector2(110, 70));
  EXPECT_EQ(Rect::MinMaxRect(10, 20, 110, 70), r);
  struct Case {
    Vector2 p;
    bool inside;
  } cases[] = {{{10, 20}, true}, {{109.9f, 69.9f}, true}, {{110, 40}, false}, {{50, 70}, false}, {{9, 30}, false}};
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  Rect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
  EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
  // Touching along x = 10 is no overlap.
  EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));
  EXPECT_FALSE(r.Overlaps({-5, 11, 20, 5}));
}

TEST(Bounds, MinMaxEncapsulateContains) {
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.max(), Vector3(1, 2, 3));
  EXPECT_TRUE(b.Contains({1, 2, 3}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // The box grows to x -1..5, which moves its centre to 2.
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.max(), Vector3(5, 2, 3));
  EXPECT_EQ(b.center, Vector3(2, 0, 0));
  // The added box spans y 9..11, so the union runs from -2 to 11 and is 13 high.
  b.Encapsulate(Bounds({0, 10, 0}, {2, 2, 2}));
  EXPECT_EQ(b.max(), Vector3(5, 11, 3));
  EXPECT_EQ(b.size(), Vector3(6, 13, 6));
}

TEST(Bounds, IntersectRay) {
  Bounds b({0, 0, 10}, {2, 2, 2});
  struct Case {
    Ray ray;
    bool hit;
    float distance;
  } cases[] = {
      {Ray({0, 0, 0}, {0, 0, 1}), true, 9},
      {Ray({0, 0, 0}, {0, 0, -1}), false, 0},
      {Ray({3, 0, 0}, {0, 0, 1}), false, 0},
      {Ray({0, 0, 10}, {1, 0, 0}), true, 0},
      {Ray({-5, 0, 10}, {1, 0, 0}), true, 4},
      {Ray({1, 1, 0}, {0, 0, 1}), true, 9},
  };
  // The box covers z 9..11, so a ray from the origin enters after 9. Starting inside counts as a
  // hit at distance 0, running along an edge is a hit, and a box behind the ray is a miss.
  for (const auto& c : cases) {
    float distance = -1;
    EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit);
    if (c.hit) {
      EXPECT_FLOAT_EQ(distance, c.distance);
    }
  }
}

}  // namespace
}  // namespace eng
