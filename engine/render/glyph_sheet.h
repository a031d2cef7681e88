#pragma once
// The sheet of inline sprite glyphs that rich texts show with <sprite=N>: one square cell per index,
// drawn procedurally (the currency coin at 4 and, for amounts, at 7 and 28, the clock at 8, the advert sign at 34, the dweller at 48, a numbered
// coloured badge for the others).
#include "engine/math/rect.h"
#include "engine/render/pixel_image.h"

namespace eng::render {

class GlyphSheet {
 public:
  static constexpr int kCell = 64;
  static constexpr int kColumns = 16;
  static constexpr int kRows = 8;
  static constexpr int kCurrency = 4;
  static constexpr int kAmountCurrency = 7;
  static constexpr int kRewardCurrency = 28;
  static constexpr int kClock = 8;
  static constexpr int kAdvert = 34;
  static constexpr int kDweller = 48;

  static int capacity() { return kColumns * kRows; }
  // The sheet picture, drawn anew on each call (it is uploaded once and not kept); indices beyond the
  // capacity wrap around.
  static PixelImage Image();
  // Texture coordinates of the cell (v from the top row).
  static Rect CellUV(int index);
};

}  // namespace eng::render
