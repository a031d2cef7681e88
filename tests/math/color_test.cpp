/*
 * Exercises colour blending, conversion to and from HSV and bytes, and hex text. HSV results are
 * compared with a tolerance of 1e-4, while packed bytes and text must match exactly. Parsed hex is
 * compared after packing into bytes, so that test also rests on the rounding checked before it.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

void ExpectColorNear(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-4f);
  EXPECT_NEAR(a.g, b.g, 1e-4f);
  EXPECT_NEAR(a.b, b.b, 1e-4f);
  EXPECT_NEAR(a.a, b.a, 1e-4f);
}

TEST(Color, LerpClamps) {
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 4), Color::white());
  EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color(1, 1, 1, 1), 2), Color(2, 2, 2, 2));
}

TEST(Color, HsvRoundTrip) {
  struct Case {
    float h, s, v;
    Color rgb;
  } cases[] = {{0, 1, 1, {1, 0, 0}},          {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
               {1.0f / 6, 1, 1, {1, 1, 0}},   {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}},
               {0, 0, 0.25f, {0.25f, 0.25f, 0.25f}}};
  // One row serves both directions, so its hue must be the one RGBToHSV reports; grey gets hue 0.
  // For saturation 0.5 and value 0.8 the lowest channel is 0.8 * (1 - 0.5) = 0.4.
  for (const auto& c : cases) {
    ExpectColorNear(Color::HSVToRGB(c.h, c.s, c.v), c.rgb);
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-4f);
    EXPECT_NEAR(s, c.s, 1e-4f);
    EXPECT_NEAR(v, c.v, 1e-4f);
  }
  // Hue 1 wraps round to red. It is not a table row because red converts back to hue 0.
  ExpectColorNear(Color::HSVToRGB(1, 1, 1), Color::red());
}

TEST(Color, Color32ConversionClampsAndRounds) {
  // 0.5 * 255 = 127.5 rounds up to 128, and the alpha of 2 is clamped to 255.
  EXPECT_EQ(Color32(Color(1, 0, 0.5f, 2)), Color32(255, 0, 128, 255));
  EXPECT_EQ(Color32(Color(-1, 0.2f, 1, 0)), Color32(0, 51, 255, 0));
  ExpectColorNear(Color(Color32(255, 51, 0, 128)), Color(1, 0.2f, 0, 128 / 255.0f));
}

TEST(Color, HexParsing) {
  struct Case {
    const char* text;
    std::optional<Color32> parsed;
  } cases[] = {{"#FF8000", Color32(255, 128, 0, 255)},
               {"#ff800080", Color32(255, 128, 0, 128)},
               {"#00c3a1", Color32(0, 195, 161, 255)},
               {"FF8000", std::nullopt},
               {"#FF80", std::nullopt},
               {"#GG8000", std::nullopt},
               {"#FF8000F", std::nullopt},
               {"", std::nullopt}};
  for (const auto& c : cases) {
    auto color = Color::FromHex(c.text);
    // Stops the test on a mismatch, since the expected value is dereferenced below.
    ASSERT_EQ(color.has_value(), c.parsed.has_value()) << c.text;
    if (color) {
      EXPECT_EQ(Color32(*color), *c.parsed) << c.text;
    }
  }
}

TEST(Color, HexText) {
  // 0.647 * 255 = 164.985 rounds to 165, which is A5; truncating would give A4.
  EXPECT_EQ(Color::ToHexRGB(Color(1, 0.647f, 0, 1)), "FFA500");
  EXPECT_EQ(Color::ToHexRGB(Color(2, -1, 0.0f, 1)), "FF0000");
  EXPECT_EQ(Color::ToHexRGBA(Color(0, 0.7647f, 0.6313f, 0.5f)), "00C3A180");
}

}  // namespace
}  // namespace eng
