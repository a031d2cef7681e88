/*
 * Turns styled text runs into boxes to draw, in screen pixels. LayoutText flattens the runs into
 * one item per character or inline sprite and measures them. BreakLines then cuts the item list
 * into index ranges, and a last pass places each range by the alignment, moving down from the top.
 * Items point into the caller's runs, which must stay unchanged during the call.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/font_atlas.h"

namespace eng::render {
namespace {

constexpr float kLineSpacing = 1.15f;

struct Item {
  char32_t ch = 0;
  const ui::TextRun* run = nullptr;
  int pixelSize = 0;
  float advance = 0;
  bool breakable() const { return ch == U' '; }
  bool newline() const { return ch == U'\n'; }
};

struct Line {
  size_t begin = 0, end = 0;  // items [begin, end)
  float width = 0;
};

// Decodes one UTF-8 sequence; malformed bytes read as U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  // The lead byte gives the number of bytes to follow and keeps its low bits: E2 82 AC has two to
  // follow and yields 2, then 0x82, then 0x20AC.
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (c >= 0x80 && extra == 0) return 0xFFFD;
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes with it and a cut-off sequence does
    // not swallow the next character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

float ItemAdvance(FontAtlas& font, const Item& item) {
  if (!item.run || item.run->kind == ui::TextRun::Kind::Sprite) return static_cast<float>(item.pixelSize);
  if (item.newline()) return 0;
  return font.Glyph(item.ch, item.pixelSize, item.run->bold).advance;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines(1);
  size_t lastBreak = SIZE_MAX;  // index of the last space in the current line
  for (size_t i = 0; i < items.size(); ++i) {
    Line& line = lines.back();
    const Item& item = items[i];
    if (item.newline()) {
      line.end = i;
      lines.push_back({i + 1, i + 1, 0});
      lastBreak = SIZE_MAX;
      continue;
    }
    // A space never wraps; it may hang over the edge and is trimmed below. An item wider than the
    // whole line stays alone on it, since breaking before it would leave an empty line. The half
    // pixel absorbs rounding in the summed advances.
    if (line.width + item.advance > maxWidth + 0.5f && i > line.begin && !item.breakable()) {
      // With advances of 10 and a width of 50, "aaa bbb" overflows at the second b: the first line
      // keeps items 0 to 2 with width 30, the next starts at item 4 with width 10. Without a
      // space, the word is cut at i.
      size_t next = lastBreak != SIZE_MAX ? lastBreak + 1 : i;
      line.end = lastBreak != SIZE_MAX ? lastBreak : i;
      line.width = 0;
      for (size_t k = line.begin; k < line.end; ++k) line.width += items[k].advance;
      Line wrapped{next, next, 0};
      for (size_t k = next; k < i; ++k) wrapped.width += items[k].advance;
      lines.push_back(wrapped);
      lastBreak = SIZE_MAX;
    }
    if (item.breakable()) lastBreak = i;
    lines.back().width += item.advance;
    lines.back().end = i + 1;
  }
  // Trailing spaces take no room when aligning.
  for (Line& l : lines)
    while (l.end > l.begin && items[l.end - 1].breakable()) l.width -= items[--l.end].advance;
  return lines;
}

}  // namespace

TextLayoutResult LayoutText(FontAtlas& font, const std::vector<ui::TextRun>& runs, Color baseColor, float pixelScale,
                            Rect area, ui::TextAnchor alignment) {
  TextLayoutResult out;
  std::vector<Item> items;
  for (const ui::TextRun& run : runs) {
    int px = std::max(1, static_cast<int>(std::lround(run.size * pixelScale)));
    if (run.kind == ui::TextRun::Kind::Sprite) {
      items.push_back({U'\uFFFC', &run, px, 0});
      continue;
    }
    for (size_t i = 0; i < run.text.size();) items.push_back({NextCodepoint(run.text, i), &run, px, 0});
  }
  for (Item& item : items) item.advance = ItemAdvance(font, item);
  if (items.empty()) return out;

  std::vector<Line> lines = BreakLines(items, area.width);
  out.lineCount = static_cast<int>(lines.size());
  // Line heights and ascents from the largest size on each line (the base size for empty lines).
  int basePx = items.front().pixelSize;
  std::vector<float> heights, ascents;
  float total = 0;
  for (const Line& l : lines) {
    // A newline belongs to no line's range, so a blank line has no items to measure.
    int maxPx = l.begin < l.end ? 0 : basePx;
    for (size_t k = l.begin; k < l.end; ++k) maxPx = std::max(maxPx, items[k].pixelSize);
    heights.push_back(static_cast<float>(maxPx) * kLineSpacing);
    // The extra spacing is split above and below the text: at 20 pixels the line is 23 high and
    // 1.5 of the 3 spare pixels go above the ascender.
    ascents.push_back(font.Ascender(maxPx, false) + static_cast<float>(maxPx) * (kLineSpacing - 1) / 2);
    total += heights.back();
  }
  // Text taller than the area gives a negative remainder and spills out by the same fraction: 120
  // in 100 at 0.5 starts 10 above the top.
  float top = area.yMax() - (area.height - total) * ui::VerticalFractionFromTop(alignment);
  float maxWidth = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    maxWidth = std::max(maxWidth, l.width);
    float x = area.xMin() + (area.width - l.width) * ui::HorizontalFraction(alignment);
    float baseline = top - ascents[li];
    for (size_t k = l.begin; k < l.end; ++k) {
      const Item& item = items[k];
      const ui::TextRun& run = *item.run;
      Color color = run.color.value_or(baseColor);
      if (run.kind == ui::TextRun::Kind::Sprite) {
        float size = static_cast<float>(item.pixelSize);
        float descent = -font.Descender(item.pixelSize, false);
        PlacedGlyph g;
        g.sprite = true;
        g.spriteIndex = run.sprite;
        g.tint = run.tint;
        g.color = color;
        g.ownColor = run.color.has_value();
        g.box = Rect(x, baseline - descent, size, size);
        out.glyphs.push_back(g);
      } else if (const GlyphInfo& info = font.Glyph(item.ch, item.pixelSize, run.bold); info.valid) {
        PlacedGlyph g;
        // Only the drawn box snaps to whole pixels; x keeps its fraction, so rounding errors do
        // not add up along the line.
        g.box = Rect(std::round(x) + static_cast<float>(info.bearingX),
                     std::round(baseline) + static_cast<float>(info.bearingY - info.height),
                     static_cast<float>(info.width), static_cast<float>(info.height));
        g.u0 = info.u0;
        g.v0 = info.v0;
        g.u1 = info.u1;
        g.v1 = info.v1;
        g.color = color;
        g.ownColor = run.color.has_value();
        g.bold = run.bold;
        g.heavier = run.bold && !font.hasBoldFace();
        out.glyphs.push_back(g);
      }
      x += item.advance;
    }
    top -= heights[li];
  }
  float left = area.xMin() + (area.width - maxWidth) * ui::HorizontalFraction(alignment);
  // The loop has lowered top by every line's height, so it is now the bottom edge.
  out.bounds = Rect(left, top, maxWidth, total);
  return out;
}

}  // namespace eng::render
