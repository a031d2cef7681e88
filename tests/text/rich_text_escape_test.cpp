/*
 * Checks that escaping makes player-visible markup literal and that unescaping restores the raw
 * text.
 */
#include "engine/text/rich_text_escape.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Only "<" and "&" are replaced; ">" stays. Escaping "&" is what lets a raw "&lt;" survive the
// round trip.
TEST(RichTextEscape, MarkupBecomesPlainCharacters) {
  struct Case {
    const char* raw;
    const char* escaped;
  } cases[] = {{"Tony", "Tony"},
               {"<b>Boss</b>", "&lt;b>Boss&lt;/b>"},
               {"<color=#FF0000>red", "&lt;color=#FF0000>red"},
               {"<sprite=4>", "&lt;sprite=4>"},
               {"A & B", "A &amp; B"},
               {"&lt;", "&amp;lt;"},
               {"", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeRichText(c.raw), c.escaped) << c.raw;
    EXPECT_EQ(UnescapeRichText(c.escaped), c.raw) << c.raw;
  }
}

TEST(RichTextEscape, UnescapeLeavesOtherEntities) {
  EXPECT_EQ(UnescapeRichText("&gt; &quot; & &l"), "&gt; &quot; & &l");
  // One pass only: the "&amp;" it produces is not decoded again.
  EXPECT_EQ(UnescapeRichText("&amp;amp;"), "&amp;");
}

}  // namespace
}  // namespace eng
