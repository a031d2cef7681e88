/*
 * Compares small shared helpers with fixed expected values: number and time formatting, curve
 * points, sprite tags, coloured log lines, canvas coordinates and perk pictures. Pure helpers run
 * as plain tests, often from a table of cases, while those that need frames or a UI tree use
 * fixtures from the test support headers. Log output is read through a LogCapture, which must
 * exist before the call whose lines are wanted. The sprite catalogue is reached through static
 * calls, so its fixture takes the registered entry out again after each test.
 */
#include <gtest/gtest.h>

#include "core/util/colors.h"
#include "core/util/debug_c.h"
#include "core/util/extentions.h"
#include "core/util/get_bezie.h"
#include "core/util/sprites.h"
#include "core/util/symbols.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite_catalogue.h"
#include "engine/ui/ui_node.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/ui_fixture.h"

namespace {

// The signature flag asks for a plus sign before positive numbers. Zero gets no sign, and negative
// numbers keep their minus whatever the flag says.
struct SpaceCase {
  int64_t value;
  bool signature;
  const char* expected;
};

TEST(ExtentionsSpace, GroupsDigitsByThreeWithAnOptionalPlus) {
  // Groups are counted from the right, so 7654321 becomes 7, 654 and 321. No blank may follow the
  // sign: -100000 gives "-100 000". The value 5000000000 does not fit in 32 bits, so a narrowed
  // parameter would fail here.
  const SpaceCase cases[] = {
      {0, true, "0"},          {5, true, "+5"},          {-5, true, "-5"},         {1000, false, "1 000"},
      {-100, false, "-100"},   {7654321, false, "7 654 321"}, {100, false, "100"}, {-1000, false, "-1 000"},
      {-100000, false, "-100 000"}, {1234, true, "+1 234"}, {5000000000, true, "+5 000 000 000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Extentions::Space(c.value, c.signature), c.expected) << c.value;
}

TEST(ExtentionsSpace, FloatsRoundHalfToEven) {
  // 2.5 and 3.5 are exact in binary, so both are real ties and go to the even neighbour, 2 and 4.
  // Rounding halves away from zero would give 3 for the first one.
  EXPECT_EQ(Extentions::Space(2.5f, false), "2");
  EXPECT_EQ(Extentions::Space(3.5f, false), "4");
  EXPECT_EQ(Extentions::Space(-2.5f, true), "-2");
}

struct ShortFormCase {
  int seconds;
  int clamp;
  bool clearZeros;
  const char* expected;
};

TEST(ExtentionsToShortForm, KeepsAtMostClampPartsAfterTheDays) {
  // 3725 seconds are 0 days, 1 hour, 2 minutes and 5 seconds. Days count against the clamp, so
  // 90061 seconds (one of each unit) with clamp 1 shows just "1d ", yet non-zero days still appear
  // with clamp 0. With clearZeros off, the empty day part is printed and takes one of the four
  // places.
  const ShortFormCase cases[] = {
      {3725, 4, true, "1h 2m 5s "}, {3725, 2, true, "1h 2m "}, {90061, 1, true, "1d "},
      {0, 4, true, ""},             {59, 4, true, "59s "},      {2 * 86400, 0, true, "2d "},
      {3600, 4, true, "1h "},       {3725, 4, false, "0d 1h 2m 5s "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Extentions::ToShortForm(eng::TimeSpan::FromSeconds(c.seconds), c.clamp, "d ", "h ", "m ", "s ", c.clearZeros),
              c.expected)
        << c.seconds << " clamp " << c.clamp;
}

TEST(ExtentionsToShortForm, CountdownStyle) {
  // The suffixes are plain text from the caller, so colons turn the result into a clock. Numbers
  // are not padded to two digits.
  EXPECT_EQ(Extentions::ToShortForm(eng::TimeSpan(1, 2, 3, 4), 4, "d ", ":", ":", "", false), "1d 2:3:4");
}

TEST(GetBezieTest, DeCasteljauClampsTime) {
  std::vector<eng::Vector3> two{{0, 0, 0}, {10, 0, 0}};
  // Times outside 0 to 1 are clamped to the end points, so 1.5 does not run past the last point.
  EXPECT_EQ(GetBezie::GetPoint(two, 1.5f), eng::Vector3(10, 0, 0));
  EXPECT_EQ(GetBezie::GetPoint(two, 0.5f), eng::Vector3(5, 0, 0));
  EXPECT_EQ(GetBezie::GetPoint(two, -1.0f), eng::Vector3(0, 0, 0));
  std::vector<eng::Vector3> three{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
  // The first pass gives the midpoints (5,5,0) and (15,5,0), the second their midpoint (10,5,0).
  // The curve therefore stays below the middle control point.
  EXPECT_EQ(GetBezie::GetPoint(three, 0.5f), eng::Vector3(10, 5, 0));
  EXPECT_EQ(GetBezie::GetPoint(std::vector<eng::Vector3>{{1, 2, 3}}, 0.7f), eng::Vector3(1, 2, 3));
}

TEST(SymbolsTest, TagsIgnoreTheColour) {
  EXPECT_EQ(Symbols::Get(Symbols::SymbolType::tarv), "<sprite=4 tint=1>");
  EXPECT_EQ(Symbols::Get(Symbols::SymbolType::dweller, Colors::pink()), "<sprite=48 tint=1>");
  EXPECT_EQ(Symbols::Get(Symbols::SymbolType::ad), "<sprite=34 tint=1>");
}

class DebugCTest : public eng::testing::EngineTest {};

TEST_F(DebugCTest, ColouredLinesAndFrameTimeSeededColour) {
  eng::LogCapture log;
  DebugC::Log("hello", eng::Color(1, 0.5f, 0, 1));
  // Channels are clamped to 0..1 before they become hex: 2 gives FF, -1 gives 00, and 0.25 * 255 =
  // 63.75 rounds to 64, which is 40. Alpha is not written.
  DebugC::Log("clamped", eng::Color(2, -1, 0.25f, 1));
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "<color=#FF8000>hello</color>");
  EXPECT_EQ(log.Lines()[1].text, "<color=#FF0040>clamped</color>");
  EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Debug);

  // Without a colour argument the colour depends on the frame time, so both frames use the same
  // delta and all three lines must match.
  Frames(1, 0.016);
  DebugC::Log("a");
  DebugC::Log("b");
  Frames(1, 0.016);
  DebugC::Log("c");
  // The opening tag with its six hex digits is 15 characters long. Indices start at 2 because the
  // capture still holds the two lines above.
  auto colour = [&](size_t i) { return log.Lines()[i].text.substr(0, 15); };
  EXPECT_EQ(colour(2), colour(3));
  EXPECT_EQ(colour(3), colour(4));
}

}  // namespace

namespace {

class InterfacePositionTest : public eng::testing::UiTest {};

TEST_F(InterfacePositionTest, TrueCenterIsTheWorldCentreOfTheRectangle) {
  auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
  auto node = canvas.Child("Box").Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position({100, 200}).Size({300, 100});
  auto* button = node.AddButton();
  // With the pivot at the lower left corner, the centre is 100 + 300/2 and 200 + 100/2. A helper
  // that returned the node's position would give (100,200).
  EXPECT_EQ(Extentions::TrueCenter(node.rect()), eng::Vector3(250, 250, 0));
  EXPECT_EQ(Extentions::TrueCenter(button), eng::Vector3(250, 250, 0));
}

TEST_F(InterfacePositionTest, ViewportAndScreenPointsRelativeToTheCanvasCentre) {
  auto canvas = eng::ui::UiNode::CreateCanvas("Canvas");
  auto* c = canvas.object()->GetComponent<eng::ui::Canvas>();
  c->SetScaleFactor(2);  // canvas rectangle 540 x 960
  struct Case {
    eng::Vector3 viewport;
    eng::Vector3 expected;
  };
  // The origin is the canvas centre, so a viewport y of 0.75 gives (0.75 - 0.5) * 960 = 240. The
  // incoming z is dropped.
  const Case cases[] = {{{0.5f, 0.5f, 7}, {0, 0, 0}}, {{0, 0, 0}, {-270, -480, 0}}, {{1, 0.75f, 0}, {270, 240, 0}}};
  for (const auto& k : cases) EXPECT_EQ(Extentions::ViewportToCanvasPosition(c, k.viewport), k.expected);
  // Pixels are divided by the scale factor first: 1080/2 - 270 = 270 and 480/2 - 480 = -240.
  EXPECT_EQ(Extentions::ScreenToCanvasPosition(c, {1080, 480, 3}), eng::Vector3(270, -240, 0));
}

class PerkSpriteTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::ui::SpriteCatalogue::Unregister("PerkSprites/Fresh_bread_N"); }
};

TEST_F(PerkSpriteTest, BlanksBecomeUnderscoresAndTheSignSuffix) {
  // Just the _N picture is registered, so asking for the other sign has to fail with an error that
  // names the full path.
  eng::ui::SpriteCatalogue::Register("PerkSprites/Fresh_bread_N");
  EXPECT_EQ(Sprites::GetPerkSprite("Fresh bread", false), "PerkSprites/Fresh_bread_N");
  eng::LogCapture log;
  EXPECT_EQ(Sprites::GetPerkSprite("Fresh bread", true), std::nullopt);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "There is no sprite in PerkSprites/Fresh_bread_P"));
}

TEST_F(PerkSpriteTest, AMissingPictureIsReportedOncePerName) {
  eng::LogCapture log;
  // Repeated drawing must not flood the log. The perk name differs from the one in the test above,
  // so the counts do not depend on which test runs first.
  for (int drawing = 0; drawing < 19; ++drawing) {
    EXPECT_EQ(Sprites::GetPerkSprite("Rye flour", true), std::nullopt);
    EXPECT_EQ(Sprites::GetPerkSprite("Rye flour", false), std::nullopt);
  }
  EXPECT_EQ(log.Count("There is no sprite in PerkSprites/Rye_flour_P"), 1u);
  EXPECT_EQ(log.Count("There is no sprite in PerkSprites/Rye_flour_N"), 1u);
}

}  // namespace
