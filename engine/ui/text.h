#pragma once
// A text label: string, font size, alignment and colour; with rich text on, the string is markup
// (see rich_text.h) and runs() holds what the renderer draws.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_kind.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace eng::ui {

class Text : public Graphic {
 public:
  Text() { _layoutKind = layout_kind::kText; }
  const std::string& text() const { return _text; }
  void SetText(std::string text);
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a) {
    _alignment = a;
    MarkLayoutChanged();
  }
  bool richText() const { return _richText; }
  void SetRichText(bool on);

  const std::vector<TextRun>& runs() const;
  // The text as shown, without markup.
  std::string plainText() const { return RichText::PlainText(runs()); }

  // Headless metric: a glyph is half its size wide, a sprite as wide as its size, a line as high as
  // the largest size on it.
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  std::string _text;
  float _fontSize = 36;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  bool _richText = true;
  mutable std::vector<TextRun> _runs;
  mutable bool _runsValid = false;
};

}  // namespace eng::ui
