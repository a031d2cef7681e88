/*
 * Converts colours between float channels, bytes, HSV and hex text. Hex text passes through
 * Color32 in both directions, so writing it clamps and rounds in ToByte, and reading it yields
 * only multiples of 1/255.
 */
#include "engine/math/color.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {
// Clamping comes first so that the rounded value fits a byte: 1.5 becomes 255, and 0.5 becomes
// 127.5, then 128.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHexByte(std::string& out, uint8_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // The high four bits come first, so 47 is written as 2F.
  out += kDigits[value >> 4];
  out += kDigits[value & 15];
}
}  // namespace

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v) {
  // Scales the hue to six sectors. Hue 0.5 becomes 3, so f is 0, q equals v and the result is {p,
  // v, v}, a cyan.
  h = Mathf::Repeat(h, 1.0f) * 6.0f;
  s = Mathf::Clamp01(s);
  // The remainder sends a scaled hue of exactly 6 back to sector 0.
  int sector = static_cast<int>(std::floor(h)) % 6;
  float f = h - std::floor(h);
  float p = v * (1.0f - s);
  float q = v * (1.0f - s * f);
  float t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
  float max = std::fmax(c.r, std::fmax(c.g, c.b));
  float min = std::fmin(c.r, std::fmin(c.g, c.b));
  float delta = max - min;
  v = max;
  s = max > 0.0f ? delta / max : 0.0f;
  // Greys have no hue; 0 is reported, and the divisions by delta below are avoided.
  if (delta <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sixths;
  if (max == c.r)
    sixths = (c.g - c.b) / delta;
  else if (max == c.g)
    sixths = 2.0f + (c.b - c.r) / delta;
  else
    sixths = 4.0f + (c.r - c.g) / delta;
  // A red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 sixths, which wraps
  // to about 0.917.
  h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  // Alpha stays 255 when the text has only six digits.
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Each step reads the pair at i + 1 and i + 2, past the '#'. The length check above makes the
  // digit count even, so i + 2 stays in range.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
}

std::string Color::ToHexRGB(Color c) {
  Color32 c32(c);
  std::string out;
  AppendHexByte(out, c32.r);
  AppendHexByte(out, c32.g);
  AppendHexByte(out, c32.b);
  return out;
}

std::string Color::ToHexRGBA(Color c) {
  std::string out = ToHexRGB(c);
  AppendHexByte(out, Color32(c).a);
  return out;
}

}  // namespace eng
