/*
 * Checks the value handling of images and the path from markup to visible text. RichText::Parse
 * turns markup into styled runs, PlainText flattens those runs, and Text builds on the same syntax
 * while keeping its source string. The helpers Part and Sprite build the expected runs, with
 * defaults equal to the base size of 36 that the parser is given.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "tests/support/ui_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;

class GraphicTest : public UiTest {};

TEST_F(GraphicTest, FillAmountIsClampedAndNaNBecomesZero) {
  // NaN is listed on its own because ordinary comparisons with it are false, so a clamp alone need
  // not catch it.
  const std::pair<float, float> cases[] = {
      {0.25f, 0.25f}, {0, 0}, {1, 1}, {-0.5f, 0}, {1.5f, 1},
      {std::nanf(""), 0}, {std::numeric_limits<float>::infinity(), 1}, {-std::numeric_limits<float>::infinity(), 0},
  };
  auto canvas = UiNode::CreateCanvas("Canvas");
  Image* image = canvas.Child("Fill").AddImage();
  image->SetType(Image::Type::Filled);
  for (auto [in, out] : cases) {
    image->SetFillAmount(in);
    EXPECT_EQ(image->fillAmount(), out) << in;
  }
  EXPECT_FALSE(image->hasSprite());
}

TextRun Part(std::string text, float size = 36, std::optional<Color> color = std::nullopt, bool bold = false) {
  TextRun r;
  r.text = std::move(text);
  r.size = size;
  r.color = color;
  r.bold = bold;
  return r;
}

// A sprite run carries size and colour like text does, so enclosing tags apply to it too.
TextRun Sprite(int index, bool tint, float size = 36, std::optional<Color> color = std::nullopt) {
  TextRun r;
  r.kind = TextRun::Kind::Sprite;
  r.sprite = index;
  r.tint = tint;
  r.size = size;
  r.color = color;
  return r;
}

// Tags nest and neighbours of equal style merge: 50 % of 36 is 18, so "small" and "half" form one
// run. The hex alpha 80 is 128/255. Unknown or malformed tags stay as text, stray closing tags
// vanish, and &lt; is decoded while &gt; is left alone.
TEST_F(GraphicTest, RichTextParsesIntoRuns) {
  const Color red{1, 0, 0, 1};
  struct Case {
    const char* markup;
    std::vector<TextRun> runs;
    const char* plain;
  };
  const Case cases[] = {
      {"plain", {Part("plain")}, "plain"},
      {"", {}, ""},
      {"100 <sprite=4 tint=1>", {Part("100 "), Sprite(4, true)}, "100 [sprite=4]"},
      {"<sprite=48>x", {Sprite(48, false), Part("x")}, "[sprite=48]x"},
      {"<color=#FF0000>red</color> not", {Part("red", 36, red), Part(" not")}, "red not"},
      {"<color=#FF000080>a</color>", {Part("a", 36, Color{1, 0, 0, 128.0f / 255})}, "a"},
      {"<b>bold <color=#ff0000>both</color></b>", {Part("bold ", 36, {}, true), Part("both", 36, red, true)}, "bold both"},
      {"<size=18>small</size><size=50%>half</size>x", {Part("smallhalf", 18), Part("x")}, "smallhalfx"},
      {"<size=20>a<size=10>b</size>c</size>", {Part("a", 20), Part("b", 10), Part("c", 20)}, "abc"},
      {"<color=#FF0000><sprite=4 tint=1></color>", {Sprite(4, true, 36, red)}, "[sprite=4]"},
      {"&lt;b&gt; &amp; &lt;", {Part("<b&gt; & <")}, "<b&gt; & <"},
      {"a < b > c", {Part("a < b > c")}, "a < b > c"},
      {"<i>x</i>", {Part("<i>x</i>")}, "<i>x</i>"},
      {"<color=#XYZ>x", {Part("<color=#XYZ>x")}, "<color=#XYZ>x"},
      {"<sprite=-1>", {Part("<sprite=-1>")}, "<sprite=-1>"},
      {"</b></color></size>x", {Part("x")}, "x"},
      {"<b", {Part("<b")}, "<b"},
  };
  for (const auto& c : cases) {
    auto runs = RichText::Parse(c.markup, 36);
    EXPECT_EQ(runs, c.runs) << c.markup;
    EXPECT_EQ(RichText::PlainText(runs), c.plain) << c.markup;
  }
}

TEST_F(GraphicTest, TextKeepsMarkupAndShowsPlainText) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Text* text = canvas.Child("Label").AddText("<b>5</b> <sprite=4 tint=1>", 40);
  EXPECT_EQ(text->text(), "<b>5</b> <sprite=4 tint=1>");
  EXPECT_EQ(text->plainText(), "5 [sprite=4]");
  EXPECT_EQ(text->runs().front().size, 40);
  // Switching the markup off shows the source string unchanged, so the tags must not be lost in
  // parsing.
  text->SetRichText(false);
  EXPECT_EQ(text->plainText(), "<b>5</b> <sprite=4 tint=1>");
  text->SetRichText(true);
  // The longer line sets the width: four characters at 10 each, half the font size, give 40. Two
  // lines of 20 give the height of 40.
  text->SetText("ab\nabcd");
  text->SetFontSize(20);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 40);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 40);
}

}  // namespace
}  // namespace eng::testing
