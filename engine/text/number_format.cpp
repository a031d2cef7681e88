/*
 * Formats numbers from decimal digits instead of the binary value. FromDouble and FromInteger
 * build a Decimal; FormatDecimal reads the format text and hands the Decimal to General, Fixed or
 * Custom, which round it with RoundTo and then take its integer and fraction digits separately.
 * The public overloads differ in how many significant digits they allow. The sign is written after
 * rounding, so a negative value that rounds to zero shows no minus.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/log.h"

namespace eng {
namespace {

// |value| = 0.digits x 10^scale; digits carry no trailing zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 12.5 is "125" with scale 2, and 0.05 is "5" with scale -1.
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

void TrimTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

Decimal FromDouble(double value, int precision) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0.0) return d;
  char buffer[64];
  // This notation puts one digit before the point, hence precision - 1 decimals. 12.5 prints as
  // 1.25...e+01; the exponent 1 becomes scale 2 because a Decimal's point stands before its first
  // digit.
  std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, std::fabs(value));
  std::string_view text(buffer);
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  d.scale = std::atoi(buffer + e + 1) + 1;
  TrimTrailingZeros(d);
  return d;
}

Decimal FromInteger(int64_t value) {
  Decimal d;
  d.negative = value < 0;
  // Negated as unsigned, because the magnitude of the lowest int64_t does not fit in the signed
  // type.
  uint64_t magnitude = d.negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  if (magnitude == 0) return d;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  TrimTrailingZeros(d);
  return d;
}

// Rounds half away from zero to the given number of decimals.
void RoundTo(Decimal& d, int decimals) {
  // The number of digits that survive. For 12.345 and 2 decimals it is 4: the dropped '5' turns
  // "1234" into "1235", giving 12.35. A negative count means the value lies below a tenth of the
  // last place and becomes zero.
  int keep = d.scale + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
  } else {
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
      // Carries through nines. 9.99 to one decimal keeps "99", which turns into "00", gains a
      // leading 1 and scale 2, and so reads 10. With nothing kept, as for 0.6 to no decimals, the
      // inserted 1 is the whole result.
      int i = keep - 1;
      while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
      if (i >= 0) {
        ++d.digits[i];
      } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.scale;
      }
    }
  }
  TrimTrailingZeros(d);
}

std::string IntegerDigits(const Decimal& d) {
  // Below 1 there are no integer digits; the caller decides whether to show a "0".
  if (d.scale <= 0) return {};
  std::string out = d.digits.substr(0, std::min<size_t>(d.scale, d.digits.size()));
  // Puts back trimmed zeros: "12" with scale 4 becomes "1200".
  out.resize(d.scale, '0');
  return out;
}

std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int j = 0; j < count; ++j) {
    // Negative for the zeros between the point and the first digit: 0.05 reads index -1 as '0',
    // then index 0 as '5'.
    int k = d.scale + j;
    out += (k >= 0 && k < static_cast<int>(d.digits.size())) ? d.digits[k] : '0';
  }
  return out;
}

std::string Sign(const Decimal& d) { return d.negative && !d.IsZero() ? "-" : ""; }

std::string General(Decimal d, int precision) {
  // Subtracting the scale makes RoundTo keep exactly precision significant digits.
  RoundTo(d, precision - d.scale);
  if (d.IsZero()) return "0";
  int exponent = d.scale - 1;
  // 0.0001 has exponent -4 and stays plain, while 0.00001 becomes "1E-05". 1234 with "G3" has
  // exponent 3 and becomes "1.23E+03".
  if (exponent > -5 && exponent < precision) {
    std::string intPart = IntegerDigits(d);
    std::string frac = FractionDigits(d, std::max(0, static_cast<int>(d.digits.size()) - d.scale));
    return Sign(d) + (intPart.empty() ? "0" : intPart) + (frac.empty() ? "" : "." + frac);
  }
  std::string mantissa = d.digits.substr(0, 1) + (d.digits.size() > 1 ? "." + d.digits.substr(1) : "");
  char exp[16];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return Sign(d) + mantissa + exp;
}

std::string Fixed(Decimal d, int decimals, bool grouped) {
  RoundTo(d, decimals);
  std::string intPart = IntegerDigits(d);
  if (intPart.empty()) intPart = "0";
  // Grouped after rounding, which may add a digit: 999.5 with "N0" gives "1,000".
  if (grouped) intPart = NumberFormat::GroupDigits(intPart, ",");
  return Sign(d) + intPart + (decimals > 0 ? "." + FractionDigits(d, decimals) : "");
}

struct Token {
  enum Kind { Zero, Hash, Point, Literal } kind;
  std::string text;
};

// Works in three passes: split the format into tokens, count the digit places to learn the
// rounding and padding, then write the tokens with digits filled in. 7.25 with "000.0#" gives
// "007.25".
std::string Custom(Decimal d, std::string_view format) {
  std::vector<Token> tokens;
  bool seenPoint = false;
  int percents = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c == '0' || c == '#') {
      tokens.push_back({c == '0' ? Token::Zero : Token::Hash, {}});
    } else if (c == '.') {
      if (!seenPoint) tokens.push_back({Token::Point, {}});
      seenPoint = true;
    } else if (c == '%') {
      ++percents;
      tokens.push_back({Token::Literal, "%"});
    } else if (c == '\'' || c == '"') {
      size_t end = format.find(c, i + 1);
      if (end == std::string_view::npos) end = format.size();
      tokens.push_back({Token::Literal, std::string(format.substr(i + 1, end - i - 1))});
      // Stops on the closing quote; the loop's increment steps past it.
      i = end;
    } else if (c == '\\' && i + 1 < format.size()) {
      tokens.push_back({Token::Literal, std::string(1, format[++i])});
    } else {
      tokens.push_back({Token::Literal, std::string(1, c)});
    }
  }
  // Each percent sign multiplies by 100: 0.25 with "0%" gives "25%". Zero must keep scale 0, or
  // IntegerDigits would fill it out to "00".
  if (!d.IsZero()) d.scale += 2 * percents;

  int intPlaces = 0, minInt = 0, decPlaces = 0, minDec = 0;
  bool afterPoint = false;
  for (const Token& t : tokens) {
    if (t.kind == Token::Point) afterPoint = true;
    if (t.kind != Token::Zero && t.kind != Token::Hash) continue;
    if (afterPoint) {
      ++decPlaces;
      if (t.kind == Token::Zero) minDec = decPlaces;
    } else {
      ++intPlaces;
      if (t.kind == Token::Zero && minInt == 0) minInt = -intPlaces;  // position of the first '0'
    }
  }
  // Turns the stored position into a count of places from the first '0' to the point: in "#00" it
  // is place 2 of 3, so at least 2 digits are shown.
  if (minInt < 0) minInt = intPlaces + minInt + 1;

  RoundTo(d, decPlaces);
  std::string intDigits = IntegerDigits(d);
  if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
  std::string frac = FractionDigits(d, decPlaces);
  while (static_cast<int>(frac.size()) > minDec && frac.back() == '0') frac.pop_back();

  std::string out = Sign(d);
  int intIndex = 0, decIndex = 0;
  afterPoint = false;
  int len = static_cast<int>(intDigits.size());
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Literal: out += t.text; break;
      case Token::Point:
        afterPoint = true;
        // With no place before the point, the integer digits would have nowhere else to go: 12.5
        // with ".0" still gives "12.5".
        if (intPlaces == 0) out += intDigits;
        if (!frac.empty()) out += '.';
        break;
      case Token::Zero:
      case Token::Hash:
        if (afterPoint) {
          if (decIndex < static_cast<int>(frac.size())) out += frac[decIndex];
          ++decIndex;
        } else {
          // Lines up the last place with the last digit; a negative index is a place left of the
          // number and writes nothing. The first place also takes all surplus digits: 1234 with
          // "00" writes "123", then "4".
          int p = len - intPlaces + intIndex;
          if (intIndex == 0) {
            if (p >= 0) out += intDigits.substr(0, p + 1);
          } else if (p >= 0) {
            out += intDigits[p];
          }
          ++intIndex;
        }
        break;
    }
  }
  return out;
}

// "N2", "F0", "G": a letter and at most two digits.
bool IsStandard(std::string_view format, char& letter, int& digits, bool& hasDigits) {
  // Formats that fail this test, such as "0.00", go to Custom.
  if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0]))) return false;
  digits = 0;
  for (char c : format.substr(1)) {
    if (c < '0' || c > '9') return false;
    digits = digits * 10 + (c - '0');
  }
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  hasDigits = format.size() > 1;
  return true;
}

std::string FormatDecimal(const Decimal& d, std::string_view format, int generalPrecision) {
  char letter;
  int digits;
  bool hasDigits;
  if (format.empty()) return General(d, generalPrecision);
  if (IsStandard(format, letter, digits, hasDigits)) {
    switch (letter) {
      case 'N': return Fixed(d, hasDigits ? digits : 2, true);
      case 'F': return Fixed(d, hasDigits ? digits : 2, false);
      // "G0" means the same as plain "G".
      case 'G': return General(d, hasDigits && digits > 0 ? digits : generalPrecision);
      default:
        Log::Warning("NumberFormat: unsupported format " + std::string(format));
        return General(d, generalPrecision);
    }
  }
  return Custom(d, format);
}

std::string FormatFloating(double value, std::string_view format, int precision) {
  // Handled before FromDouble, which relies on printed text with an exponent.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  return FormatDecimal(FromDouble(value, precision), format, precision);
}
}  // namespace

// Fifteen digits hide binary residue, so 0.1 + 0.2 prints "0.3".
std::string NumberFormat::Format(double value, std::string_view format) { return FormatFloating(value, format, 15); }

std::string NumberFormat::Format(float value, std::string_view format) { return FormatFloating(value, format, 7); }

// An int64_t has at most 19 digits, so the default format neither rounds nor uses an exponent.
std::string NumberFormat::Format(int64_t value, std::string_view format) {
  // Integers print every digit by default.
  return FormatDecimal(FromInteger(value), format, 19);
}

std::string NumberFormat::GroupDigits(std::string_view text, std::string_view separator) {
  std::string out;
  size_t start = 0;
  if (!text.empty() && text[0] == '-') {
    out += '-';
    start = 1;
  }
  size_t count = text.size() - start;
  for (size_t i = 0; i < count; ++i) {
    // Counts the digits still to come, so "1234567" is split before the 2 and the 5, and "123"
    // gets no leading separator.
    if (i > 0 && (count - i) % 3 == 0) out += separator;
    out += text[start + i];
  }
  return out;
}

}  // namespace eng
