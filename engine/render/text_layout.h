#pragma once
// Places the runs of a UI text in its rectangle: lines break at newlines and, between words, at the
// rectangle's width; lines are aligned by the text's anchor. Positions are screen pixels (y up).
#include <vector>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace eng::render {

class FontAtlas;
struct GlyphInfo;

struct PlacedGlyph {
  bool sprite = false;
  int spriteIndex = -1;
  bool tint = false;
  Rect box;  // pixels
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texels (glyphs only)
  Color color;
  bool ownColor = false;  // from a colour tag rather than the text's colour
  bool bold = false;
  bool heavier = false;  // bold without a bold face: drawn twice
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  Rect bounds;  // the lines' extent
  int lineCount = 0;
};

// pixelScale turns run sizes (canvas units) into pixels.
TextLayoutResult LayoutText(FontAtlas& font, const std::vector<ui::TextRun>& runs, Color baseColor, float pixelScale,
                            Rect area, ui::TextAnchor alignment);

}  // namespace eng::render
