// The street colour dialog: one button per palette colour with the stored one marked, picks, the background
// close and the apply with its calls into the city in order.
#include <optional>
#include <string>
#include <vector>

#include "core/ui/color_pick_button.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_driver.h"
#include "hud/city_coloring.h"
#include "screens/pop_up_color_picking_dialog.h"
#include "tests/screens/dialog_fixture.h"
#include "tests/support/hud_fakes.h"
#include "world/team_color_controller.h"

namespace {

using eng::ui::UiDriver;

// Checks the street colour dialog against a palette of 12 colours and a fake city. The fake's
// three callbacks append to _calls, so a test can compare both which calls the dialog made and
// their order. The starting colour comes from the "PlayerTeamColor" preference; taps change the
// dialog's own state, and the city hears of a pick when apply is pressed. Colour ids are positions
// in the palette, and Marked and Tap use the same numbers.
class ColorPickingDialogTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    auto* controller = eng::GameObject::Create("TeamColors")->AddComponent<TeamColorController>();
    for (int i = 0; i < 12; ++i) {
      // Dividing by 12.0f keeps the fraction, so the colours differ in their red part; a
      // whole-number division would give 0 for all 12. The sprite names carry the index for the
      // same reason, to tell which entry was used.
      controller->TeamColorPaletteObj._teamColors.push_back({i / 12.0f, 0.5f, 0.5f, 1});
      controller->TeamColorPaletteObj.BuildingSprites.push_back("TeamColorBuildings/" + std::to_string(i));
    }
    _coloring.changePlayerTeamColor = [this](int id) { _calls.push_back("colour " + std::to_string(id)); };
    _coloring.updateOutlinesAndBuildingsColors = [this] { _calls.push_back("outlines"); };
    _coloring.updateOwnerLabels = [this] { _calls.push_back("labels"); };
    CityColoring::Install(&_coloring);
  }
  void TearDown() override {
    // The installed pointer leads to a member of this fixture, so it has to be taken back before
    // the fixture is destroyed or it would dangle.
    CityColoring::Install(nullptr);
    DialogTest::TearDown();
  }
  static PopUpColorPickingDialog* OpenWithStored(std::optional<int> stored) {
    // An empty optional writes nothing and does not remove an earlier value, so a case with
    // nothing stored has to run before those that store one.
    if (stored) eng::PlayerPrefs::SetInt("PlayerTeamColor", *stored);
    return Open<PopUpColorPickingDialog>("ColorPickingDialog");
  }
  // Returns all the marked positions, so a missing mark and a second mark both show up in a
  // comparison.
  static std::vector<int> Marked(const PopUpColorPickingDialog* dialog) {
    std::vector<int> marked;
    for (size_t i = 0; i < dialog->_colorPickButtonsObjects.size(); ++i)
      if (dialog->_colorPickButtonsObjects[i]->IsActiveImage->gameObject()->activeSelf()) marked.push_back(static_cast<int>(i));
    return marked;
  }
  static void Tap(const PopUpColorPickingDialog* dialog, int id) {
    ASSERT_TRUE(UiDriver::Click(dialog->_colorPickButtonsObjects.at(static_cast<size_t>(id))->button->gameObject()));
  }

  test::FakeCityColoring _coloring;
  std::vector<std::string> _calls;
};

TEST_F(ColorPickingDialogTest, ButtonsForEveryColourWithTheStoredOneMarked) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::vector<int> marked;
    std::optional<std::string> building;
  };
  // Valid ids run from 0 to 11. With nothing stored the dialog falls back to 0, but a stored id
  // outside the range, such as 12 or -1, is not replaced: no button is marked and the building
  // image is disabled.
  const std::vector<Case> cases{
      {"nothing stored", std::nullopt, {0}, "TeamColorBuildings/0"},
      {"stored 4", 4, {4}, "TeamColorBuildings/4"},
      {"stored 12, past the palette", 12, {}, std::nullopt},
      {"stored -1", -1, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopUpColorPickingDialog* dialog = OpenWithStored(c.stored);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(PopUpColorPickingDialog::Instance.get(), dialog);
    ASSERT_EQ(dialog->_colorPickButtonsObjects.size(), 12u);
    EXPECT_EQ(dialog->_colorPickButtonsObjects[5]->ButtonImage->color(), eng::Color(5 / 12.0f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Marked(dialog), c.marked);
    EXPECT_EQ(dialog->_coloredBuildingImage->enabled(), c.building.has_value());
    if (c.building) {
      EXPECT_EQ(dialog->_coloredBuildingImage->sprite(), *c.building);
    }
    dialog->Hide();
    EXPECT_FALSE(IsOpen<PopUpColorPickingDialog>());
  }
}

TEST_F(ColorPickingDialogTest, APickMovesTheMarkAndTheBuilding) {
  PopUpColorPickingDialog* dialog = OpenWithStored(2);
  ASSERT_NE(dialog, nullptr);
  Tap(dialog, 9);
  EXPECT_EQ(Marked(dialog), std::vector<int>{9});
  EXPECT_EQ(dialog->_coloredBuildingImage->sprite(), "TeamColorBuildings/9");
  EXPECT_EQ(dialog->ColorId(), 9);
}

TEST_F(ColorPickingDialogTest, TheBackgroundClosesWithoutApplyingAfterOtherTaps) {
  PopUpColorPickingDialog* dialog = OpenWithStored(2);
  ASSERT_NE(dialog, nullptr);
  Tap(dialog, 3);
  Tap(dialog, 7);
  UiDriver::ClickAt({20, 20});  // beside the card
  EXPECT_FALSE(IsOpen<PopUpColorPickingDialog>());
  EXPECT_TRUE(_calls.empty());
  // The default of 0 differs from the stored 2, so a lost value would fail here as well as an
  // overwritten one.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PlayerTeamColor", 0), 2);
}

TEST_F(ColorPickingDialogTest, ApplyGivesThePickedColourThenRedrawsTheBandsThenTheLabels) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::vector<int> taps;
    std::vector<std::string> calls;
  };
  // Taps 4 and 11 followed by apply give a single "colour 11", so the earlier pick never reaches
  // the city. Without a tap, apply just closes the dialog and nothing is redrawn, even when the
  // stored id is past the palette.
  const std::vector<Case> cases{
      {"a new pick", 2, {7}, {"colour 7", "outlines", "labels"}},
      {"the last of several picks", 2, {4, 11}, {"colour 11", "outlines", "labels"}},
      {"no pick", 2, {}, {}},
      {"no pick on a colour past the palette", 12, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through the whole loop, so the calls of the previous case have to be
    // dropped.
    _calls.clear();
    PopUpColorPickingDialog* dialog = OpenWithStored(c.stored);
    ASSERT_NE(dialog, nullptr);
    for (int id : c.taps) Tap(dialog, id);
    ASSERT_TRUE(UiDriver::Click(dialog->_applyButton->gameObject()));
    EXPECT_FALSE(IsOpen<PopUpColorPickingDialog>());
    EXPECT_EQ(_calls, c.calls);
  }
}

}  // namespace
