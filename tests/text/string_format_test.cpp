/*
 * Pins how Format fills numbered tokens from its arguments, and what it does with tokens it cannot
 * fill.
 */
#include "engine/text/string_format.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace eng {
namespace {

TEST(Format, SubstitutesTokens) {
  EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
  // Tokens may repeat and come in any order.
  EXPECT_EQ(Format("{1}{0}{1}", "a", std::string("b")), "bab");
  EXPECT_EQ(Format("{0:0.00}", 250), "250.00");
  EXPECT_EQ(Format("{0:N0} $", 1234567.0), "1,234,567 $");
  EXPECT_EQ(Format("{0} {1} {2}", "+", 0.5f, true), "+ 0.5 True");
  // Doubled braces give a literal brace, so the first {0} is not filled.
  EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
  EXPECT_EQ(Format("no tokens"), "no tokens");
  EXPECT_EQ(Format("{0}_{1}_{2}", 1, 2, size_t{3}), "1_2_3");
}

// Only argument 0 exists, so {2} stays as written while {0} is still filled.
TEST(Format, BadTokensStayAndAreLogged) {
  struct Case {
    const char* pattern;
    const char* text;
  } cases[] = {{"{2} and {0}", "{2} and x"}, {"open {0", "open {0"}, {"{a}", "{a}"}, {"{}", "{}"}};
  for (const auto& c : cases) {
    // A capture per case keeps the counts apart.
    LogCapture log;
    EXPECT_EQ(Format(c.pattern, "x"), c.text) << c.pattern;
    EXPECT_EQ(log.Count("Format: no argument"), 1u) << c.pattern;
  }
}

}  // namespace
}  // namespace eng
