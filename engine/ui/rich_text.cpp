/*
 * Splits markup into runs of text and sprites, each with its own color, boldness and size. The
 * parser walks the string once: a tag it understands changes the style or adds a sprite, two
 * escapes become single characters, and the rest is appended as text in the current style. Tags it
 * does not understand stay in the text as written. Literal skips the parsing, and PlainText joins
 * runs into a string without styles.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <charconv>

namespace eng::ui {
namespace {

// The styles still open. Colors and sizes are stacks, so a closing tag brings back the outer
// value; bold needs only a depth.
struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Quotes come off only as a pair; a lone one stays, and the number parsers then reject the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

// The whole text must be a number, so 12px fails because parsing stops before the end. The negated
// comparison also rejects NaN, which a test for out < 0 would let through.
std::optional<float> ParseNumber(std::string_view v) {
  float out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc{} || end != v.data() + v.size() || !(out >= 0)) return std::nullopt;
  return out;
}

std::optional<int> ParseIndex(std::string_view v) {
  int out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc{} || end != v.data() + v.size() || out < 0) return std::nullopt;
  return out;
}

class Parser {
 public:
  explicit Parser(float fontSize) : _base(fontSize) {}

  std::vector<TextRun> Run(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
      char c = s[i];
      if (c == '<') {
        size_t close = s.find('>', i + 1);
        // When this fails, only the opening bracket is appended and reading goes on right after
        // it, so a real tag behind a stray bracket is still found.
        if (close != std::string_view::npos && Tag(s.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      } else if (c == '&') {
        // Reading resumes after the whole escape, so the bracket it yields cannot open a tag.
        if (s.substr(i, 4) == "&lt;") {
          Append("<");
          i += 4;
          continue;
        }
        if (s.substr(i, 5) == "&amp;") {
          Append("&");
          i += 5;
          continue;
        }
      }
      Append(std::string_view(&s[i], 1));
      ++i;
    }
    // The runs are moved out, so a Parser serves for one call.
    return std::move(_runs);
  }

 private:
  TextRun Styled(TextRun::Kind kind) const {
    TextRun r;
    r.kind = kind;
    if (!_style.colors.empty()) r.color = _style.colors.back();
    r.bold = _style.bold > 0;
    r.size = _style.sizes.empty() ? _base : _style.sizes.back();
    return r;
  }

  void Append(std::string_view text) {
    TextRun next = Styled(TextRun::Kind::Text);
    if (!_runs.empty()) {
      TextRun& last = _runs.back();
      // Text arrives one character at a time; joining equal styles keeps it in one run. A sprite
      // in between starts a new one.
      if (last.kind == TextRun::Kind::Text && last.color == next.color && last.bold == next.bold && last.size == next.size) {
        last.text += text;
        return;
      }
    }
    next.text = std::string(text);
    _runs.push_back(std::move(next));
  }

  // Applies a tag; false when it is not one we understand.
  bool Tag(std::string_view tag) {
    if (EqualsNoCase(tag, "b")) return ++_style.bold, true;
    if (EqualsNoCase(tag, "/b")) {
      // A closing tag with nothing open changes nothing but still counts as understood, so it does
      // not show up as text. The color and size tags below do the same.
      if (_style.bold > 0) --_style.bold;
      return true;
    }
    if (EqualsNoCase(tag, "/color")) {
      if (!_style.colors.empty()) _style.colors.pop_back();
      return true;
    }
    if (EqualsNoCase(tag, "/size")) {
      if (!_style.sizes.empty()) _style.sizes.pop_back();
      return true;
    }
    if (StartsWithNoCase(tag, "color=")) {
      auto color = Color::FromHex(Unquote(tag.substr(6)));
      if (!color) return false;
      _style.colors.push_back(*color);
      return true;
    }
    if (StartsWithNoCase(tag, "size=")) {
      std::string_view v = Unquote(tag.substr(5));
      bool percent = !v.empty() && v.back() == '%';
      auto n = ParseNumber(percent ? v.substr(0, v.size() - 1) : v);
      if (!n) return false;
      // A percentage refers to the base font size, not the enclosing one: with a base of 20, 150%
      // gives 30 even inside a size of 40.
      _style.sizes.push_back(percent ? _base * *n / 100 : *n);
      return true;
    }
    if (StartsWithNoCase(tag, "sprite=")) return Sprite(tag.substr(7));
    return false;
  }

  bool Sprite(std::string_view rest) {
    size_t space = rest.find(' ');
    // Without a space, find gives npos and substr takes all that is left.
    auto index = ParseIndex(Unquote(rest.substr(0, space)));
    if (!index) return false;
    TextRun r = Styled(TextRun::Kind::Sprite);
    r.sprite = *index;
    // Goes through the attributes between spaces. Empty ones, from doubled spaces, are skipped; an
    // unknown one rejects the tag before a run is added, so the tag stays as text.
    while (space != std::string_view::npos) {
      rest = rest.substr(space + 1);
      space = rest.find(' ');
      std::string_view attr = rest.substr(0, space);
      if (EqualsNoCase(attr, "tint=1")) r.tint = true;
      else if (EqualsNoCase(attr, "tint=0")) r.tint = false;
      else if (!attr.empty()) return false;
    }
    _runs.push_back(std::move(r));
    return true;
  }

  float _base;
  Style _style;
  std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, float fontSize) { return Parser(fontSize).Run(markup); }

// The text becomes one run in the default style, with brackets and escapes kept as they are; empty
// text gives no run.
std::vector<TextRun> RichText::Literal(std::string_view text, float fontSize) {
  if (text.empty()) return {};
  TextRun r;
  r.text = std::string(text);
  r.size = fontSize;
  return {r};
}

std::string RichText::PlainText(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& r : runs)
    out += r.kind == TextRun::Kind::Text ? r.text : "[sprite=" + std::to_string(r.sprite) + "]";
  return out;
}

}  // namespace eng::ui
