/*
 * Turns a string into styled runs on demand and estimates its size from them. Setters only mark
 * the runs stale and report a layout change; the next reader of runs() parses once and later
 * readers share the result.
 */
#include "engine/ui/text.h"

#include <algorithm>

namespace eng::ui {
namespace {
struct Line {
  float width = 0;
  float height = 0;
};

std::vector<Line> MeasureLines(const std::vector<TextRun>& runs, float fontSize) {
  std::vector<Line> lines(1);
  // The label's font size is the least height of a line, so smaller runs do not shrink it and
  // blank lines keep their space.
  lines.back().height = fontSize;
  for (const TextRun& r : runs) {
    if (r.kind == TextRun::Kind::Sprite) {
      lines.back().width += r.size;
      lines.back().height = std::max(lines.back().height, r.size);
      continue;
    }
    for (char c : r.text) {
      if (c == '\n') {
        lines.push_back({0, fontSize});
        continue;
      }
      if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;  // UTF-8 continuation byte
      // At size 36 each code point adds 18, so "Hi" is 36 wide.
      lines.back().width += r.size * 0.5f;
      lines.back().height = std::max(lines.back().height, r.size);
    }
  }
  return lines;
}
}  // namespace

void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _runsValid = false;
  MarkLayoutChanged();
}

void Text::SetFontSize(float size) {
  _fontSize = size;
  _runsValid = false;
  MarkLayoutChanged();
}

void Text::SetRichText(bool on) {
  _richText = on;
  _runsValid = false;
  MarkLayoutChanged();
}

// The returned reference is to the cache, whose contents are replaced by the first call after a
// setter.
const std::vector<TextRun>& Text::runs() const {
  if (!_runsValid) {
    _runs = _richText ? RichText::Parse(_text, _fontSize) : RichText::Literal(_text, _fontSize);
    _runsValid = true;
  }
  return _runs;
}

float Text::preferredWidth() const {
  float w = 0;
  for (const Line& l : MeasureLines(runs(), _fontSize)) w = std::max(w, l.width);
  return w;
}

float Text::preferredHeight() const {
  // Without this check an empty string would be one line high, since measuring starts with one
  // line.
  if (_text.empty()) return 0;
  float h = 0;
  for (const Line& l : MeasureLines(runs(), _fontSize)) h += l.height;
  return h;
}

}  // namespace eng::ui
