/*
 * Pins the text that NumberFormat gives for doubles, floats and 64-bit integers under standard
 * formats such as N0 and F2, custom patterns and the empty format. Each test walks a table of
 * value, format and expected text, and the failure message names the row. The types have separate
 * tables because the digits kept before rounding differ.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace eng {
namespace {

TEST(NumberFormat, DoubleTable) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // The cut to 15 digits decides the halves: 1.005 is stored slightly low, but becomes
  // 1.00500000000000 and then 1.01. In the same way 0.49999999999999994 becomes 0.5 and rounds to
  // 1.
  struct Case {
    double value;
    // A "0" forces a digit and "#" drops a needless zero, so 0 under "#.#" is empty and 12.96
    // rounds to "13" with no point. "%" multiplies by 100.
    const char* format;
    // A negative value that rounds to zero loses its sign: -0.4 under N0 is "0". NaN and the
    // infinities ignore the format.
    const char* text;
  } cases[] = {
      // Digit grouping.
      {1234567.0, "N0", "1,234,567"},
      {-1234.5, "N0", "-1,235"},
      {999.5, "N0", "1,000"},
      {0.5, "N0", "1"},
      {-0.4, "N0", "0"},
      {0, "N0", "0"},
      {1234.567, "N2", "1,234.57"},
      {1234.5, "N", "1,234.50"},
      // Fixed decimals: halves round away from zero after taking 15 significant digits.
      {2.5, "0.00", "2.50"},
      {1.005, "0.00", "1.01"},
      {2.675, "0.00", "2.68"},
      {0.125, "0.00", "0.13"},
      {-0.125, "0.00", "-0.13"},
      {-0.004, "0.00", "0.00"},
      {1e-7, "0.00", "0.00"},
      {123456789.125, "0.00", "123456789.13"},
      {2.5, "0", "3"},
      {3.5, "0", "4"},
      {-2.5, "0", "-3"},
      {0.49999999999999994, "0", "1"},
      {1.005, "F2", "1.01"},
      {2.5, "F0", "3"},
      // Optional digits.
      {0, "#.#", ""},
      {12.34, "#.#", "12.3"},
      {12.0, "#.#", "12"},
      {0.5, "#.#", ".5"},
      {12.25, "#.#", "12.3"},
      {12.96, "#.#", "13"},
      {-3.04, "#.#", "-3"},
      {5.5, "#0.##", "5.5"},
      // Zero padding.
      {5.5, "000.00", "005.50"},
      {1234.5, "000.00", "1234.50"},
      {0.333333, "000.00", "000.33"},
      {-1.5, "000.00", "-001.50"},
      {0.0, "000.00", "000.00"},
      // Literals and percent.
      {5, "0 'pcs'", "5 pcs"},
      {5, "\\#0", "#5"},
      {7, "x0y", "x7y"},
      {0.256, "0.0%", "25.6%"},
      // Default text.
      {0.1 + 0.2, "", "0.3"},
      {1e-5, "", "1E-05"},
      {1.5e20, "", "1.5E+20"},
      {123456789012345680.0, "G", "1.23456789012346E+17"},
      {-12.5, "", "-12.5"},
      {std::numeric_limits<double>::quiet_NaN(), "0.00", "NaN"},
      {kInf, "N0", "Infinity"},
      {-kInf, "", "-Infinity"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " \"" << c.format << "\"";
}

// 2.675f lies just below 2.675, but seven digits restore 2.675000 and so 2.68. 16777216 has eight
// digits, so the default text rounds it and turns to an exponent.
TEST(NumberFormat, FloatUsesSevenDigits) {
  struct Case {
    float value;
    const char* format;
    const char* text;
  } cases[] = {{2.675f, "0.00", "2.68"},   {0.1f, "", "0.1"},        {1.0f / 3, "", "0.3333333"},
               {16777216.0f, "", "1.677722E+07"}, {0.15f, "0.0", "0.2"}, {1234.5f, "N0", "1,235"}};
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " \"" << c.format << "\"";
}

// Integers keep all their digits: the largest int64_t has 19, which a route through double would
// lose. The smallest has no positive counterpart, so it can't simply be negated.
TEST(NumberFormat, IntegerTable) {
  struct Case {
    int64_t value;
    const char* format;
    const char* text;
  } cases[] = {{1000, "N0", "1,000"},     {-100, "N0", "-100"},       {250, "0.00", "250.00"},
               {42, "", "42"},            {0, "#.#", ""},            {7, "000", "007"},
               {std::numeric_limits<int64_t>::min(), "", "-9223372036854775808"},
               {std::numeric_limits<int64_t>::max(), "N0", "9,223,372,036,854,775,807"}};
  for (const auto& c : cases)
    EXPECT_EQ(NumberFormat::Format(c.value, c.format), c.text) << c.value << " \"" << c.format << "\"";
}

// Works on digits already in text form, in threes from the right. The sign is not counted as a
// digit, so "-100000" gives "-100 000" and not "- 100 000".
TEST(NumberFormat, GroupDigits) {
  struct Case {
    const char* in;
    const char* separator;
    const char* out;
  } cases[] = {{"7654321", " ", "7 654 321"}, {"100", " ", "100"},         {"-1000", " ", "-1 000"},
               {"-100000", " ", "-100 000"},  {"0", " ", "0"},             {"1000", " ", "1 000"},
               {"", " ", ""},                 {"1234567", ",", "1,234,567"}};
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::GroupDigits(c.in, c.separator), c.out) << c.in;
}

}  // namespace
}  // namespace eng
