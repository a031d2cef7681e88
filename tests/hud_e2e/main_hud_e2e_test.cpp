// The main HUD against the local game server: the start-up's hand-over shows it with the player's values, a
// profile pushed on the user channel updates it, and its buttons open their windows by name.
#include <gtest/gtest.h>

#include <random>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/services/push_manager.h"
#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "session/start_up_sequence.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "tutorial/second_quest_ui.h"
#include "world/build_point.h"
#include "world/city_layout.h"

namespace {
using eng::ui::UiDriver;

class MainHudE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("hud-device-");
    test::StartUpScene().Load();
  }
  void TearDown() override {
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  // The player's profile as the user channel carries it, with another level and experience.
  static eng::json::Document ProfileWith(int level, int64_t experience) {
    LoginController::Response::Data data = LoginController::LoginResponse.data;
    data.level = level;
    data.experience = experience;
    data.token.clear();
    return eng::json::Parse(eng::json::Write(data)).value();
  }

  eng::TempDataDir _dataDir;
};

TEST_F(MainHudE2E, HandOverShowsTheHudThatFollowsPushesAndOpensWindowsByName) {
  ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                    WebSocketController::Instance->IsConnected(); },
                       std::chrono::seconds(30)));
  MainMainHUD* hud = MainMainHUD::Instance.get();
  const auto& profile = LoginController::LoginResponse.data;
  ASSERT_EQ(profile.level, 1);
  EXPECT_EQ(hud->_playerNameTextArea->text(), profile.name);
  EXPECT_EQ(hud->_playerLevelTextArea->text(), "1");
  EXPECT_NE(UiDriver::ReadText(hud->gameObject(), "Money").find(Extentions::Space(profile.balance, false)),
            std::string::npos);
  EXPECT_FALSE(hud->GetQuestsButton()->gameObject()->activeSelf());  // quests open at level 2

  // A level-up pushed on the user channel.
  const int64_t threshold = LoginController::GetMaxExpirience();
  Server().Control("/_control/push", {{"channel", profile._id}, {"payload", ProfileWith(2, threshold / 2)}});
  ASSERT_TRUE(RunUntil([] { return LoginController::LoginResponse.data.level == 2; }));
  EXPECT_EQ(hud->_playerLevelTextArea->text(), "2");
  EXPECT_FLOAT_EQ(hud->_experienceImage->fillAmount(),
                  static_cast<float>(threshold / 2) / static_cast<float>(LoginController::GetMaxExpirience()));
  RunUntil([] { return false; }, std::chrono::milliseconds(100));
  ASSERT_TRUE(hud->GetQuestsButton()->gameObject()->activeSelf());

  // The quests button opens "QuestUI" in the HUD's place; its back button brings the HUD again.
  ASSERT_TRUE(UiDriver::Click(hud->GetQuestsButton()->gameObject()));
  EXPECT_TRUE(AbstractWindow::ContainsName(SecondQuestUI::kWindowName));
  EXPECT_FALSE(MainMainHUD::Instance);
  SecondQuestUI* quests = nullptr;
  ASSERT_TRUE(AbstractWindow::GetWindowByType(quests));
  ASSERT_TRUE(UiDriver::Click(quests->_backButton->gameObject()));
  ASSERT_TRUE(MainMainHUD::Instance);
  EXPECT_EQ(MainMainHUD::Instance->_playerLevelTextArea->text(), "2");
}

}  // namespace
