// Texts of the trade dialogs as the renderer lays them out with the interface font: a title stays on its line
// and clear of the buttons beside it.
#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/render/font_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/marker_clearance.h"
#include "tests/render/render_fixture.h"
#include "tests/support/client_preparation.h"

namespace {
using eng::ui::UiDriver;

// Lays out a dialog's title with the real font at its on-screen size and compares the text bounds
// with the boxes around it. The client is prepared once the render fixture is up, and the dialog
// is rendered before anything is measured.
class ReadableDialogsTest : public eng::testing::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip raised in the base SetUp only leaves that function, so it is checked here before
    // preparing the client.
    if (IsSkipped()) return;
    test::PrepareClient();
  }
};

TEST_F(ReadableDialogsTest, TheSaleTitleRunsOnOneLineLeftOfTheCloseButton) {
  eng::GameObject* dialog = eng::Instantiate(*eng::Resources::Load("UI/SellingDialog"));
  Render();
  auto* title = UiDriver::Find<eng::ui::Text>(dialog, "Panel/Title");
  eng::GameObject* close = UiDriver::Find(dialog, "Panel/Close");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(close, nullptr);
  eng::render::FontAtlas font;
  ASSERT_TRUE(font.loaded());
  const eng::Rect box = MarkerClearance::ScreenBox(*title->rectTransform());
  // Screen pixels per layout unit: a title 300 units wide drawn over 600 pixels gives 2.
  const float scale = box.width / title->rectTransform()->rect().width;
  const eng::render::TextLayoutResult layout =
      eng::render::LayoutText(font, title->runs(), title->color(), scale, box, title->alignment());
  EXPECT_EQ(layout.lineCount, 1);
  EXPECT_GE(layout.bounds.xMin(), box.xMin());
  EXPECT_LE(layout.bounds.xMax(), box.xMax());
  EXPECT_LT(layout.bounds.xMax(), MarkerClearance::ScreenBox(*close->GetComponent<eng::ui::RectTransform>()).xMin());
}

}  // namespace
