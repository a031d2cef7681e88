// The money text handed to the world money effect and the avatar picker's toggles.
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "hud/avatar_toggle.h"
#include "hud/money_shower.h"
#include "tests/support/engine_fixture.h"
#include "world/avatar_controller.h"
#include "world/money_effect.h"

namespace {

// Exercises two small widgets through shared static state: the login response supplies the balance
// and the avatar id, and AvatarController keeps the pick. Both outlive a test, so they are cleared
// before and after each one. The widgets are built on inactive objects and switched on only when
// their fields are filled, so that the first refresh already finds its text area or toggle.
class EffectWidgetsTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    LoginController::LoginResponse = {};
    AvatarController::ForgetPick();
  }
  void TearDown() override {
    LoginController::LoginResponse = {};
    AvatarController::ForgetPick();
    EngineTest::TearDown();
  }
};

TEST_F(EffectWidgetsTest, TheMoneyTextShowsTheMoneyAndIsCountedUpOnEveryChange) {
  auto* effect = eng::GameObject::Create("Money")->AddComponent<MoneyEffect>();
  effect->_textAdd = "$ ";
  LoginController::LoginResponse.data.balance = 1000;
  auto* go = eng::GameObject::Create("Shower");
  go->SetActive(false);
  auto* shower = go->AddComponent<MoneyShower>();
  shower->_textArea = go->AddComponent<eng::ui::Text>();
  go->SetActive(true);
  EXPECT_EQ(shower->_textArea->text(), "$ 1000");

  LoginController::LoginResponse.data.balance = 1250;
  // The new balance is stored directly, so the event is raised by hand. One text is queued at
  // once, and 90 frames see it shown.
  LoginController::OnMoneyChanged.Raise();
  EXPECT_EQ(effect->QueuedCount(), 1u);
  Frames(90);
  EXPECT_EQ(shower->_textArea->text(), "$ 1250");

  go->SetActive(false);
  // By now the queue has drained. A raise while the shower is inactive must add nothing, so the
  // count is 0.
  LoginController::OnMoneyChanged.Raise();
  EXPECT_EQ(effect->QueuedCount(), 0u);
}

TEST_F(EffectWidgetsTest, TheTogglesOfThePickerMarkTheAvatarAndRememberAPick) {
  LoginController::LoginResponse.data.logo = 1;
  std::vector<AvatarToggle*> toggles;
  for (int id = 0; id < 3; ++id) {
    auto* go = eng::GameObject::Create("Avatar");
    go->SetActive(false);
    auto* toggle = go->AddComponent<AvatarToggle>();
    toggle->_id = id;
    toggle->_sprite = "Avatars/" + std::to_string(id);
    toggle->_toggle = go->AddComponent<eng::ui::Toggle>();
    toggle->_button = go->AddComponent<eng::ui::Button>();
    go->SetActive(true);
    toggles.push_back(toggle);
  }
  EXPECT_FALSE(toggles[0]->_toggle->isOn());
  EXPECT_TRUE(toggles[1]->_toggle->isOn());
  EXPECT_EQ(AvatarController::PickedAvatar(), -1);  // showing the avatar is no pick

  toggles[2]->_button->onClick.Invoke();
  EXPECT_TRUE(toggles[2]->_toggle->isOn());
  EXPECT_EQ(AvatarController::PickedAvatar(), 2);
  // A click on the button and a change of the toggle both end in a pick. Id 0 is a real avatar,
  // which is why no pick is -1.
  toggles[0]->_toggle->SetIsOn(true);
  EXPECT_EQ(AvatarController::PickedAvatar(), 0);
}

}  // namespace
