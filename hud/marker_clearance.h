#pragma once
// Where a screen-space marker goes so that a player can read and tap it: out of the HUD's panels (drawn
// over the markers, they would hide it and take its taps) and off the markers placed before it, by the
// shortest move that stays on the screen. Rectangles are in screen pixels.
#include <array>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace eng::ui {
class RectTransform;
}

class MarkerClearance {
 public:
  // The screen rectangle that the transform covers.
  static eng::Rect ScreenBox(const eng::ui::RectTransform& rect);
  // The screen rectangle round these corners.
  static eng::Rect ScreenBox(const std::array<eng::Vector3, 4>& corners);
  // The move of marker that clears panels (first) and placed markers (then), keeping it inside screen.
  static eng::Vector2 Offset(eng::Rect marker, const std::vector<eng::Rect>& panels, const std::vector<eng::Rect>& placed,
                             eng::Rect screen);

  // Space left between a marker and what it clears.
  static constexpr float kGap = 4;

 private:
  static const eng::Rect* FirstOverlap(eng::Rect box, const std::vector<eng::Rect>& rects);
  static std::array<eng::Vector2, 4> Moves(eng::Rect box, eng::Rect obstacle);
};
