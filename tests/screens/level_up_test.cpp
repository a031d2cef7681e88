// The level-up pop-up: level changes within the delay end in one pop-up with the newest level, and its close
// button ends it.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "screens/pop_up_level_up.h"
#include "tests/screens/dialog_fixture.h"

namespace {

using eng::ui::UiDriver;

class LevelUpTest : public test::DialogTest {
 protected:
  static std::vector<std::string> Shown() {
    std::vector<std::string> levels;
    for (auto* popUp : eng::GameObject::FindObjectsOfType<PopUpLevelUp>()) levels.push_back(popUp->_levelReachedTextArea->text());
    return levels;
  }
  // The level changes to level, as the profile's merge announces it.
  static void ChangeLevel(int level) {
    LoginController::LoginResponse.data.level = level;
    PopUpLevelUp::ShowLate();
  }
  static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(LevelUpTest, TwoChangesASecondApartShowOnePopUpTwoSecondsAfterTheSecondWithTheNewerLevel) {
  ChangeLevel(4);
  Seconds(1);
  ChangeLevel(5);
  Seconds(1.9);
  EXPECT_TRUE(Shown().empty()) << "the newer request replaced the first one";
  Seconds(0.2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5"}));
  Seconds(3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"5"}));
  ASSERT_TRUE(PopUpLevelUp::Instance);
}

TEST_F(LevelUpTest, TheCloseButtonEndsThePopUp) {
  ChangeLevel(7);
  Seconds(3);
  ASSERT_TRUE(PopUpLevelUp::Instance);
  EXPECT_EQ(PopUpLevelUp::Instance->_levelReachedTextArea->text(), "7");
  ASSERT_TRUE(UiDriver::Click(PopUpLevelUp::Instance->_hideButton->gameObject()));
  EXPECT_FALSE(PopUpLevelUp::Instance);
  EXPECT_FALSE(IsOpen<PopUpLevelUp>());
}

}  // namespace
