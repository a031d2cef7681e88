#pragma once
// Number text as the game's original runtime writes it, in the invariant culture ('.' decimal point,
// ',' group separator, "-" sign, "NaN", "Infinity").
//
// Formats: "" or "G" (the default text: shortest form of 15 significant digits for double, 7 for float),
// "N<n>" (grouped by three with ',', n decimals, 2 when omitted), "F<n>" (n decimals, 2 when omitted), and
// custom patterns of '0' (digit or zero), '#' (digit if significant), '.' (decimal point, left out when no
// decimals follow), '%' (value times 100), quoted '...' or "..." text, '\' escapes and any other literal
// character. ',' and ';' sections are not supported in custom patterns.
//
// Rounding: a double is first taken to 15 significant digits (a float to 7), then rounded half away from
// zero to the digits shown: 2.5 "0" gives 3, 1.005 "0.00" gives 1.01, -0.004 "0.00" gives 0.00.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class NumberFormat {
 public:
  static std::string Format(double value, std::string_view format = "");
  static std::string Format(float value, std::string_view format = "");
  static std::string Format(int64_t value, std::string_view format = "");
  static std::string Format(int value, std::string_view format = "") { return Format(int64_t{value}, format); }
  // Inserts separator before every group of three digits counted from the right, but not before the first
  // digit; a leading '-' stays in front: ("-1234567", " ") gives "-1 234 567".
  static std::string GroupDigits(std::string_view integerText, std::string_view separator);
};

}  // namespace eng
