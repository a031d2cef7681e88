// The profile panel: the rating badge, the experience row, the problem building and its colours, the name
// sent at the end of an edit, and the avatar and colour dialogs it opens.
#include <string>
#include <vector>

#include "core/account/settings_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "screens/pop_up_color_picking_dialog.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "screens/second_expanded_player_info.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;
using Panel = SecondExpandedPlayerInfo;
using Build = BuildsController::Build;

// Checks the profile panel against values written straight into the static profile, level settings
// and building map. OpenPanel shows the panel on the second layer and returns its Instance, and
// AddBuild puts buildings with chosen need levels into the map. The tests set the data first and
// then open the panel, except where they check that it follows a later change or sends an edited
// name. The level settings and buildings outlive a test, so TearDown clears them.
class ExpandedPlayerInfoTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    auto& levels = SettingsController::SettingsResponse.data.LevelSettings;
    // Level 1 starts at 0 and level 2 at 1000, so the 350 experience set below is 35% of the way.
    levels["level1"].experienceThreshold = 0;
    levels["level2"].experienceThreshold = 1000;
    LoginController::LoginResponse.data.level = 1;
    LoginController::LoginResponse.data.experience = 350;
  }
  void TearDown() override {
    SettingsController::SettingsResponse.data.LevelSettings.clear();
    BuildsController::OnlyMyBuilds.Clear();
    DialogTest::TearDown();
  }
  // Returns null when the panel did not open, because Instance is then unset; the callers assert
  // on it.
  static Panel* OpenPanel() {
    SecondLayerController::ShowWindow(Panel::kWindowName);
    Frames(60);
    return Panel::Instance.get();
  }
  // A building of the player at (x, 1) whose needs have these fill levels.
  static void AddBuild(const std::string& id, int x, std::vector<int> needs) {
    Build build;
    build._id = id;
    build.owner = "u1";
    build.position.x = x;
    build.position.y = 1;
    // The order of the needs is kept, and it matters because the panel judges a building by its
    // first need.
    for (int progress : needs) {
      BuildsController::Negative need;
      need.progress = progress;
      build.perksProduce.negative.push_back(need);
    }
    BuildsController::OnlyMyBuilds.Store(id, build);
  }
};

TEST_F(ExpandedPlayerInfoTest, TheRatingShowsOneOfThreeBadges) {
  // The values sit on both sides of the two limits: below 0.5 is bad, from 0.5 up to but not
  // including 1 is middle, and 1.0 is good.
  struct Case {
    float rating;
    const char* sprite;
  } cases[] = {{0.49f, "UI/Profile/RatingBad"}, {0.5f, "UI/Profile/RatingMiddle"}, {0.99f, "UI/Profile/RatingMiddle"},
               {1.0f, "UI/Profile/RatingGood"}};
  for (const Case& c : cases) {
    LoginController::LoginResponse.data.rating = c.rating;
    Panel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->_businessRatingImage->sprite(), c.sprite) << c.rating;
    panel->Hide();
    EXPECT_FALSE(IsOpen<Panel>());
    EXPECT_FALSE(Panel::Instance);
  }
}

TEST_F(ExpandedPlayerInfoTest, TheExperienceRowShowsTheValueTheBarAndBothLevels) {
  Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_experienceValueTextArea->text(), "350/1000");
  // 350 / 1000 = 0.35, and the slider and the filler image have to agree on it.
  EXPECT_FLOAT_EQ(panel->_experienceSlider->value(), 0.35f);
  EXPECT_FLOAT_EQ(panel->_experienceImageFiller->fillAmount(), 0.35f);
  // The text at the top shows the current level, 1, and the other one the next level, 2.
  EXPECT_EQ(panel->_expandedPlayerLevelTextAreaInTop->text(), "1");
  EXPECT_EQ(panel->_expandedPlayerLevelTextArea->text(), "2");
  LoginController::LoginResponse.data.experience = 500;
  // The test announces the change itself after writing the field, and the open panel must redraw
  // without being reopened.
  LoginController::OnExperienceChanged();
  EXPECT_EQ(panel->_experienceValueTextArea->text(), "500/1000") << "the panel follows the profile while shown";
}

// A need is full at 100, so 99 does not count. A building with no needs must be passed over
// without reading a first one, and {50, 100} does not count because its full need comes second. In
// the last case "a" has no needs, so "b" is taken ahead of "c".
TEST_F(ExpandedPlayerInfoTest, TheFirstBuildingWithAFullFirstNeedIsTheProblem) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<int>>> builds;  // in the map's order
    const char* target;                                             // nullptr: no problem building
  } cases[] = {
      {"no buildings", {}, nullptr},
      {"needs not full, or full only after the first", {{"a", {99}}, {"b", {}}, {"c", {50, 100}}}, nullptr},
      {"two full: the first in the map's order", {{"a", {}}, {"b", {100}}, {"c", {100}}}, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildsController::OnlyMyBuilds.Clear();
    // Gives the buildings different positions, x = 1, 2, 3, so that they do not share a tile.
    int x = 1;
    for (const auto& [id, needs] : c.builds) AddBuild(id, x++, needs);
    Panel* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    const eng::Color expected = c.target ? panel->_badColor : panel->_goodColor;
    for (eng::ui::Image* image : {panel->_fillAreaImage.get(), panel->_handleAreaImage.get(), panel->_playerLevelBackground.get()})
      EXPECT_EQ(image->color(), expected);
    // It is the button's parent that is switched on and off, so the check looks there and not at
    // the button itself.
    EXPECT_EQ(panel->_dynamicButton->transform()->parent()->gameObject()->activeSelf(), c.target != nullptr);
    if (c.target) {
      // With a problem building the click closes the panel by itself; without one the button is
      // hidden, so the other branch has to call Hide().
      ASSERT_TRUE(UiDriver::Click(panel->_dynamicButton->gameObject()));
      EXPECT_FALSE(Panel::Instance) << "the jump closes the panel";
    } else {
      panel->Hide();
    }
    EXPECT_FALSE(IsOpen<Panel>());
  }
}

TEST_F(ExpandedPlayerInfoTest, TheEditedNameIsSentAtTheEndOfTheEditAndTheDialogsOpen) {
  _server.Answer("/user/edit", test::ScriptedTransport::Ok(test::Profile(R"("name":"Bobs")")));
  Panel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->_nameTextArea->text(), "Corp");
  ASSERT_TRUE(UiDriver::Click(panel->_nameTextArea->gameObject()));
  panel->_nameTextArea->SetText("Bobs");
  // Ending the edit is what sends the name. SetText must not send it by itself, which the request
  // count of exactly 1 below covers.
  panel->_nameTextArea->DeactivateInputField();
  Frames(3);
  ASSERT_EQ(_server.RequestsTo("/user/edit").size(), 1u);
  EXPECT_EQ(_server.RequestsTo("/user/edit")[0].body, R"({"token":"secret-token","name":"Bobs"})");
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Bobs");

  ASSERT_TRUE(UiDriver::Click(panel->_changeAvatarButton->gameObject()));
  Frames(60);
  EXPECT_TRUE(PopUpProfilePicChangeDialog::Instance);
  // The avatar dialog is closed and given time to fade out before the next click, so that it does
  // not lie over the colour button.
  PopUpProfilePicChangeDialog::Instance->Hide();
  Frames(60);
  ASSERT_TRUE(UiDriver::Click(panel->_colorChangeButton->gameObject()));
  Frames(60);
  EXPECT_TRUE(PopUpColorPickingDialog::Instance);
}

}  // namespace
