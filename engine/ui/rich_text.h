#pragma once
// Rich-text markup parsed into styled runs: <b>, <color=#RRGGBB[AA]>, <size=N> or <size=N%>, their
// closing tags, inline sprites <sprite=N> and <sprite=N tint=1>, and the entities &lt; and &amp;.
// A tag that is not understood stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace eng::ui {

struct TextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  std::string text;  // text runs
  int sprite = -1;   // sprite runs: index in the sprite atlas
  bool tint = false; // sprite runs: drawn in the run's colour
  std::optional<Color> color;  // none: the text's own colour
  bool bold = false;
  float size = 0;  // font size of the run
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view markup, float fontSize);
  // The text as one run, markup and all.
  static std::vector<TextRun> Literal(std::string_view text, float fontSize);
  // Text of the runs without markup; a sprite reads as "[sprite=N]".
  static std::string PlainText(const std::vector<TextRun>& runs);
};

}  // namespace eng::ui
