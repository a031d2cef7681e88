/*
 * Checks UI drawing by building small node trees on a canvas, rendering a frame to an image and
 * sampling or counting its coloured pixels. Layout is given in reference units from the parent's
 * lower left corner, while expectations are in window pixels with y pointing up and the upper
 * bounds of a counted area left out. An image shows the tree as it stood at the Render call, so
 * nodes and state are set first, and a later change needs another Render. Registered sprites and
 * the pointer live outside the tree, so the tests that use them clear them again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/glyph_sheet.h"
#include "engine/render/sprite_library.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_node.h"
#include "tests/render/render_fixture.h"

namespace eng::testing {
namespace {
using namespace eng::ui;
using render::PixelImage;

// The window is 540 x 960, so one pixel is two reference units.
UiNode Placed(const UiNode& parent, const char* name, Rect reference) {
  // Anchors and pivot at zero make the position the node's lower left corner, measured from that
  // of its parent. With {100, 200, 400, 300} under a full-window canvas the node covers pixels
  // 50..250 x 100..250.
  return parent.Child(name).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position(reference.position()).Size(reference.size());
}

// The margins absorb rounding in blending but keep the classes apart: red at half alpha, about
// 128, is neither red nor black here.
bool IsBlack(Color32 c) { return c.r < 8 && c.g < 8 && c.b < 8; }
bool IsWhiteish(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool IsRed(Color32 c) { return c.r > 240 && c.g < 16 && c.b < 16; }

class UiDrawingTest : public RenderTest {};

TEST_F(UiDrawingTest, ImageAndTextDrawWhereTheLayoutPutsThem) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Placed(canvas, "Red", {100, 200, 400, 300}).AddImage("", Color::red());
  Text* text = Placed(canvas, "Label", {100, 1200, 800, 200}).AddText("HELLO WORLD", 80);
  text->SetColor(Color::white());
  PixelImage image = Render();

  // The image covers 50..250 x 100..250 pixels exactly.
  EXPECT_EQ(CountPixels(image, 50, 100, 250, 250, IsRed), 200 * 150);
  // The same count in an area ten pixels wider on each side shows that no red spills over the
  // edges.
  EXPECT_EQ(CountPixels(image, 40, 90, 260, 260, IsRed), 200 * 150);
  // The text is inside its rectangle (50..450 x 600..700), starting at its left edge, upper line.
  int inside = CountPixels(image, 50, 600, 450, 700, IsWhiteish);
  EXPECT_GT(inside, 1500);
  // Both bands span the full window width, one below the label and one above it.
  EXPECT_EQ(CountPixels(image, 0, 0, 540, 600, IsWhiteish) + CountPixels(image, 0, 700, 540, 960, IsWhiteish), 0);
  EXPECT_GT(CountPixels(image, 50, 600, 60, 700, IsWhiteish), 0);
  // A size of 80 units is 40 px, so the only line takes up about 660..700 and leaves the rows
  // under it empty.
  EXPECT_EQ(CountPixels(image, 50, 600, 450, 640, IsWhiteish), 0) << "one line of 40 px from the top, not lower";
  EXPECT_TRUE(IsBlack(image.AtScreen(500, 900)));
}

TEST_F(UiDrawingTest, TextAlignmentAndWrapping) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Text* centred = Placed(canvas, "Centred", {0, 1400, 1080, 200}).AddText("MID", 80);
  centred->SetAlignment(TextAnchor::MiddleCenter);
  Text* wrapped = Placed(canvas, "Wrapped", {100, 200, 300, 800}).AddText("ONE TWO THREE FOUR", 60);
  wrapped->SetAlignment(TextAnchor::UpperLeft);
  PixelImage image = Render();

  // Centred: the lit pixels of the line reach as far left of the middle as right of it.
  int minX = 540, maxX = -1;
  for (int y = 700; y < 800; ++y)
    for (int x = 0; x < 540; ++x)
      if (IsWhiteish(image.AtScreen(x, y))) minX = std::min(minX, x), maxX = std::max(maxX, x);
  // This must hold for the next check to mean anything: with no lit pixel the start values give a
  // middle of (540 - 1) / 2 = 269.5, which would pass as centred.
  EXPECT_GT(maxX - minX, 50);
  EXPECT_NEAR((minX + maxX) / 2.0, 270, 4);
  // Wrapped into its 150 px wide column (50..200), on several lines below its top (y = 500).
  EXPECT_EQ(CountPixels(image, 200, 0, 540, 600, IsWhiteish), 0);
  EXPECT_GT(CountPixels(image, 50, 430, 200, 500, IsWhiteish), 0) << "first line";
  // This band starts 90 px below the top, three times the 30 px font size, so text left on one
  // line would not reach it.
  EXPECT_GT(CountPixels(image, 50, 330, 200, 410, IsWhiteish), 0) << "a later line";
}

// The font atlas starts small and grows when a glyph needs more rows: glyphs queued before it grew, in the
// same frame, still draw from their texels.
TEST_F(UiDrawingTest, TextDrawsTheSameWhenTheFontAtlasGrowsInTheFrame) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Placed(canvas, "Small", {100, 1200, 800, 200}).AddText("HELLO", 80);
  // The reference frame has to be rendered before the large text exists, as it shows the small
  // glyphs without any growth.
  const PixelImage before = Render();
  // At 500 units the glyphs are 250 px high. The node is a later sibling, so its glyphs are queued
  // after the small ones in the same frame.
  Placed(canvas, "Large", {0, 0, 1080, 1000}).AddText("WM", 500)->SetAlignment(TextAnchor::UpperLeft);
  const PixelImage after = Render();

  EXPECT_GT(CountPixels(after, 0, 0, 540, 500, IsWhiteish), 10000) << "the large glyphs are drawn";
  int changed = 0;
  // The compared rows hold the small label at 600..700 with 40 px to spare, and stay above the
  // large text's rectangle, which ends at 500.
  for (int y = 560; y < 740; ++y)
    for (int x = 0; x < 540; ++x) changed += before.AtScreen(x, y) != after.AtScreen(x, y);
  // Without this, two frames that both lack the small text would count as unchanged.
  EXPECT_GT(CountPixels(before, 50, 600, 450, 700, IsWhiteish), 500);
  EXPECT_EQ(changed, 0) << "the small text's pixels";
}

// Red over black comes out as 255 times alpha, so 0.5 gives 127.5, within the tolerance of 2
// around 128.
TEST_F(UiDrawingTest, CanvasGroupAlphaFadesEverythingBelowIt) {
  struct Case {
    float alpha;
    int red;
  };
  for (Case c : {Case{0, 0}, Case{0.5f, 128}, Case{1, 255}}) {
    // Each case starts from an empty scene, or the canvas of the case before would still be drawn
    // along with the new one.
    Engine::ResetForTests();
    auto canvas = UiNode::CreateCanvas("Canvas");
    auto group = Placed(canvas, "Group", {0, 0, 1080, 1920});
    group.Add<CanvasGroup>()->SetAlpha(c.alpha);
    Placed(group, "Red", {100, 100, 400, 400}).AddImage("", Color::red());
    // The tag sets its own colour at full alpha, so the group's alpha has to reach tagged glyphs
    // as well as those in the text's colour.
    Text* t = Placed(group, "Text", {100, 1000, 800, 200}).AddText("<color=#FFFFFFFF>FADED</color> TEXT", 80);
    t->SetColor(Color::white());
    PixelImage image = Render(540, 960, "." + std::to_string(c.alpha));
    EXPECT_NEAR(image.AtScreen(150, 150).r, c.red, 2) << "alpha " << c.alpha;
    if (c.alpha == 0) {
      EXPECT_EQ(CountPixels(image, 0, 0, 540, 960, [](Color32 p) { return !IsBlack(p); }), 0) << "nothing drawn at alpha 0";
    }
  }
}

// In pixels red covers 0..200, green 0..400 and blue 300..500 on both axes. Thus (50, 50) lies
// under red and green, (350, 350) under green and blue, and (250, 250) under green alone.
TEST_F(UiDrawingTest, CanvasSortingOrderThenSiblingOrder) {
  auto top = UiNode::CreateCanvas("Top", 5);
  Placed(top, "Red", {0, 0, 400, 400}).AddImage("", Color::red());
  auto bottom = UiNode::CreateCanvas("Bottom", 0);  // enabled later, but lower order
  Placed(bottom, "Green", {0, 0, 800, 800}).AddImage("", Color::green());
  Placed(bottom, "Blue", {600, 600, 400, 400}).AddImage("", Color::blue());  // a later sibling
  PixelImage image = Render();
  EXPECT_TRUE(IsRed(image.AtScreen(50, 50)));
  EXPECT_EQ(image.AtScreen(350, 350).b, 255) << "the later sibling is over the earlier one";
  EXPECT_EQ(image.AtScreen(250, 250).g, 255);
}

TEST_F(UiDrawingTest, FillAmountShowsTheLeftPart) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Image* bar = Placed(canvas, "Bar", {0, 0, 800, 100}).AddImage("UI/Bar", Color::red());
  bar->SetType(Image::Type::Filled);
  bar->SetFillAmount(0.25f);
  PixelImage image = Render();
  // The bar is 400 x 50 px and a quarter of its width is 100 px. The count takes in the whole bar,
  // so red in the unfilled part would raise it.
  EXPECT_EQ(CountPixels(image, 0, 0, 400, 50, IsRed), 100 * 50);
}

TEST_F(UiDrawingTest, EveryQuadOfABatchLargerThanAnyBeforeIsDrawn) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  // At 1800 units it sits at y = 900 px, above the grid that ends at 720, and so stays out of the
  // final total.
  Placed(canvas, "First", {0, 1800, 16, 16}).AddImage("", Color::red());
  EXPECT_EQ(CountPixels(Render(), 0, 900, 8, 908, IsRed), 8 * 8) << "a frame of one quad";
  // 1200 squares of 8 x 8 pixels, 18 pixels apart, in one batch.
  constexpr int kColumns = 30, kRows = 40;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      Placed(canvas, "Square", {column * 36.0f, row * 36.0f, 16, 16}).AddImage("", Color::red());
  PixelImage image = Render();
  // Checking square by square names the first one missing; the total afterwards also catches red
  // in the gaps between them.
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      ASSERT_EQ(CountPixels(image, column * 18, row * 18, column * 18 + 8, row * 18 + 8, IsRed), 8 * 8) << column << ", " << row;
  EXPECT_EQ(CountPixels(image, 0, 0, 540, 720, IsRed), kColumns * kRows * 8 * 8);
}

TEST_F(UiDrawingTest, RegisteredSpriteIsDrawnElseAFlatRectangle) {
  render::PixelImage blue(2, 2, Color32(0, 0, 255, 255));
  render::SpriteLibrary::Register("Test/Blue", blue);
  auto canvas = UiNode::CreateCanvas("Canvas");
  Placed(canvas, "WithPicture", {0, 0, 200, 200}).AddImage("Test/Blue");
  Placed(canvas, "Without", {400, 0, 200, 200}).AddImage("Test/Missing", Color(1, 1, 0, 1));
  PixelImage image = Render();
  // The frame is already captured, so the name can go before the checks and does not stay
  // registered for later tests.
  render::SpriteLibrary::Unregister("Test/Blue");
  EXPECT_EQ(image.AtScreen(50, 50), Color32(0, 0, 255, 255));
  EXPECT_EQ(image.AtScreen(250, 50), Color32(255, 255, 0, 255));
}

TEST_F(UiDrawingTest, APictureRegisteredToBeDrawnIsDrawnOnceWhenFirstShown) {
  int draws = 0;
  // The callback keeps a reference to the local counter, so the entry must be unregistered before
  // this test returns.
  render::SpriteLibrary::RegisterDrawn("Test/Drawn", [&draws] {
    ++draws;
    return render::PixelImage(2, 2, Color32(0, 0, 255, 255));
  });
  EXPECT_TRUE(render::SpriteLibrary::Contains("Test/Drawn"));
  EXPECT_FALSE(render::SpriteLibrary::Contains("Test/Missing"));
  EXPECT_EQ(draws, 0) << "nothing showed it yet";
  auto canvas = UiNode::CreateCanvas("Canvas");
  Placed(canvas, "Drawn", {0, 0, 200, 200}).AddImage("Test/Drawn");
  PixelImage first = Render();
  PixelImage second = Render();
  const render::PixelImage* picture = render::SpriteLibrary::Find("Test/Drawn");
  // The width is copied out while the entry still exists; the pointer is not used after
  // Unregister.
  const int width = picture ? picture->width() : 0;
  render::SpriteLibrary::Unregister("Test/Drawn");
  EXPECT_EQ(first.AtScreen(50, 50), Color32(0, 0, 255, 255));
  EXPECT_EQ(second.AtScreen(50, 50), Color32(0, 0, 255, 255));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(draws, 1);
}

TEST_F(UiDrawingTest, ScrollViewIsClippedToItsViewport) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto view = Placed(canvas, "Scroll", {200, 200, 400, 400});
  auto* scroll = view.Add<ScrollRect>();
  // The offset is relative to the viewport, so the content covers 0..500 px on both axes and
  // sticks out on every side of the viewport's 100..300. Unclipped it would give 500 x 500 red
  // pixels.
  auto content = Placed(view, "Content", {-200, -200, 1000, 1000});
  content.AddImage("", Color::red());
  scroll->SetContent(content.rect());
  PixelImage image = Render();
  EXPECT_EQ(CountPixels(image, 0, 0, 540, 960, IsRed), 200 * 200) << "only the viewport's 200 x 200 pixels";
  EXPECT_TRUE(IsRed(image.AtScreen(100, 100)));
  // This point is inside the content but outside the viewport.
  EXPECT_TRUE(IsBlack(image.AtScreen(90, 90)));
}

TEST_F(UiDrawingTest, WidgetStatesTintTheirTargetGraphic) {
  struct Case {
    const char* state;
    bool interactable;
    bool hovered;
    bool pressed;
    int red;
  };
  // Expected red is 255 times the state's tint, about 0.9 for 230 and 0.78 for 199. The last case
  // is hovered too, which shows that being disabled wins over the hover tint.
  const Case cases[] = {
      {"normal", true, false, false, 255},
      {"under the mouse", true, true, false, 230},
      {"pressed", true, true, true, 199},
      {"not interactable", false, true, false, 79},  // 0.62 grey at half alpha over black
  };
  for (const Case& c : cases) {
    Engine::ResetForTests();
    // Pointer state is reset apart from the engine, so that a hover or press from one case does
    // not reach the next.
    PointerInput::Reset();
    auto canvas = UiNode::CreateCanvas("Canvas");
    auto node = Placed(canvas, "Button", {0, 0, 400, 200});
    node.AddImage("UI/Button", Color::red());
    node.AddButton()->SetInteractable(c.interactable);
    if (c.hovered) PointerInput::MoveTo({100, 50});
    if (c.pressed) PointerInput::Press({100, 50});
    PixelImage image = Render();
    EXPECT_NEAR(image.AtScreen(100, 50).r, c.red, 2) << c.state;
  }
  // The last case leaves the pointer over the button, which would carry into the following tests.
  PointerInput::Reset();
}

TEST_F(UiDrawingTest, ToggleAndSliderShowTheirValue) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  auto toggleNode = Placed(canvas, "Toggle", {0, 1000, 200, 200});
  auto* toggle = toggleNode.Add<Toggle>();
  Image* check = toggleNode.Child("Check").Stretch().AddImage("UI/Check", Color::green());
  toggle->SetGraphic(check);
  auto sliderNode = Placed(canvas, "Slider", {0, 0, 1000, 100});
  auto* slider = sliderNode.Add<Slider>();
  auto fill = sliderNode.Child("Fill").Stretch();
  fill.AddImage("UI/Fill", Color::red());
  slider->SetFillRect(fill.rect());

  toggle->SetIsOn(false);
  // The slider is 500 px wide, so half puts the fill's edge at x = 250; the samples at 240 and 260
  // lie on either side of it.
  slider->SetValue(0.5f);
  PixelImage off = Render(540, 960, ".off");
  EXPECT_TRUE(IsBlack(off.AtScreen(50, 550)));
  EXPECT_TRUE(IsRed(off.AtScreen(240, 25)));
  EXPECT_TRUE(IsBlack(off.AtScreen(260, 25)));

  // The same tree is changed after it has been drawn once, so the second frame must pick up the
  // new values.
  toggle->SetIsOn(true);
  slider->SetValue(1);
  PixelImage on = Render(540, 960, ".on");
  EXPECT_EQ(on.AtScreen(50, 550).g, 255);
  EXPECT_TRUE(IsRed(on.AtScreen(490, 25)));
}

TEST_F(UiDrawingTest, InlineSpriteGlyphsComeFromTheGlyphSheet) {
  // Both currency glyphs, the tarv and the one after amounts, are the gold coin.
  auto canvas = UiNode::CreateCanvas("Canvas");
  Placed(canvas, "Money", {0, 0, 1080, 200}).AddText("<sprite=4>", 160);
  Placed(canvas, "Amount", {0, 600, 1080, 200}).AddText("<sprite=7>", 160);
  PixelImage image = Render();
  // The limit on blue keeps white out, whose three channels are all high.
  auto gold = [](Color32 c) { return c.r > 200 && c.g > 150 && c.b < 120; };
  EXPECT_GT(CountPixels(image, 0, 0, 100, 100, gold), 1000);
  EXPECT_GT(CountPixels(image, 0, 300, 100, 400, gold), 1000);
  // The area right of the first glyph must hold no gold, so the tag yields a single coin about 80
  // px wide.
  EXPECT_EQ(CountPixels(image, 100, 0, 540, 300, gold), 0);
}

TEST_F(UiDrawingTest, CanvasScaleFollowsTheWindowSize) {
  auto canvas = UiNode::CreateCanvas("Canvas");
  Placed(canvas, "Red", {100, 200, 400, 300}).AddImage("", Color::red());
  struct Case {
    int width, height;
    int pixels;
  };
  // The scale is the window width over 1080: 0.5, 1 and 0.25. The last case keeps the first one's
  // height but halves its width, and the 400 x 300 rectangle shrinks to 100 x 75, so height plays
  // no part.
  for (Case c : {Case{540, 960, 200 * 150}, Case{1080, 1920, 400 * 300}, Case{270, 960, 100 * 75}}) {
    PixelImage image = Render(c.width, c.height, "." + std::to_string(c.width));
    EXPECT_EQ(CountPixels(image, 0, 0, c.width, c.height, IsRed), c.pixels) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace eng::testing
