#pragma once
// Glyph advances of a font, by character, in font units.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
 public:
  explicit Font(std::string name = "") : _name(std::move(name)) {}
  const std::string& name() const { return _name; }

  void SetAdvance(char32_t ch, float advance) { _advances[ch] = advance; }
  // False for a character without a glyph.
  bool TryGetAdvance(char32_t ch, float& advance) const;
  // Sum of the advances of the characters of UTF-8 text; characters without a glyph count 0.
  float TextAdvance(std::string_view utf8) const;

 private:
  std::string _name;
  std::map<char32_t, float> _advances;
};

}  // namespace eng
