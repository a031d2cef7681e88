#include "engine/scene3d/font.h"

namespace eng {
namespace {
// Next code point of UTF-8 text; a malformed byte reads as itself.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (i + extra >= s.size()) extra = 0;  // truncated sequence: the lead byte alone
  char32_t cp = extra ? (b & (0x3F >> extra)) : b;
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return b;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += 1 + extra;
  return cp;
}
}  // namespace

bool Font::TryGetAdvance(char32_t ch, float& advance) const {
  auto it = _advances.find(ch);
  if (it == _advances.end()) return false;
  advance = it->second;
  return true;
}

float Font::TextAdvance(std::string_view utf8) const {
  float sum = 0;
  for (size_t i = 0; i < utf8.size();) {
    float a = 0;
    if (TryGetAdvance(NextCodePoint(utf8, i), a)) sum += a;
  }
  return sum;
}

}  // namespace eng
