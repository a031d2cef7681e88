/*
 * Finds how far to shift a marker's rectangle so that it leaves the panels and the markers placed
 * earlier. Offset repeats one step: take the first obstacle still overlapped, try the four moves
 * that clear it, add the cheapest. Panels are looked up before placed markers, so a marker
 * overlapping both leaves the panel first.
 */
#include "hud/marker_clearance.h"

#include <algorithm>
#include <limits>

#include "engine/ui/rect_transform.h"

using eng::Rect;
using eng::Vector2;

namespace {
// Enough to step round a corner between two panels; a marker boxed in for longer stays where it got.
constexpr int kPasses = 8;

Rect Moved(Rect box, Vector2 by) { return {box.x + by.x, box.y + by.y, box.width, box.height}; }

bool Inside(Rect box, Rect screen) {
  return box.xMin() >= screen.xMin() && box.xMax() <= screen.xMax() && box.yMin() >= screen.yMin() &&
         box.yMax() <= screen.yMax();
}
}  // namespace

Rect MarkerClearance::ScreenBox(const eng::ui::RectTransform& rect) { return ScreenBox(rect.worldCorners()); }

Rect MarkerClearance::ScreenBox(const std::array<eng::Vector3, 4>& corners) {
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const eng::Vector3& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

const Rect* MarkerClearance::FirstOverlap(Rect box, const std::vector<Rect>& rects) {
  for (const Rect& r : rects)
    if (r.Overlaps(box)) return &r;
  return nullptr;
}

// Left, right, towards lower y, towards higher y, each ending kGap away from the obstacle. A box
// spanning x 90 to 110 against an obstacle from 100 to 200 gets -14 or +114 in x.
std::array<Vector2, 4> MarkerClearance::Moves(Rect box, Rect obstacle) {
  return {Vector2{obstacle.xMin() - kGap - box.xMax(), 0}, Vector2{obstacle.xMax() + kGap - box.xMin(), 0},
          Vector2{0, obstacle.yMin() - kGap - box.yMax()}, Vector2{0, obstacle.yMax() + kGap - box.yMin()}};
}

Vector2 MarkerClearance::Offset(Rect marker, const std::vector<Rect>& panels, const std::vector<Rect>& placed, Rect screen) {
  Vector2 offset{0, 0};
  for (int pass = 0; pass < kPasses; ++pass) {
    const Rect box = Moved(marker, offset);
    const Rect* obstacle = FirstOverlap(box, panels);
    if (!obstacle) obstacle = FirstOverlap(box, placed);
    if (!obstacle) break;
    // The shortest move, where a move into a panel or off the screen counts as far longer.
    float best = std::numeric_limits<float>::max();
    Vector2 chosen{0, 0};
    for (Vector2 move : Moves(box, *obstacle)) {
      const Rect moved = Moved(box, move);
      float cost = move.magnitude();
      if (FirstOverlap(moved, panels)) cost += 1e5f;
      // Being off the screen outweighs overlapping a panel, so the panel is accepted when no move
      // avoids both.
      if (!Inside(moved, screen)) cost += 1e6f;
      // On equal costs the earlier move in the list wins.
      if (cost < best) {
        best = cost;
        chosen = move;
      }
    }
    offset = offset + chosen;
  }
  return offset;
}
