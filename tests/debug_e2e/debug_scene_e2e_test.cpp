// The debug scenes against the local game server, tapped the way a developer does: the action panel's and
// the cheat menu's buttons change a developer account's balance and level, which arrive in the server's
// profile pushes; the same taps change nothing for a player; the server test's form sign-up reaches the
// server.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "admin/debug_scene.h"
#include "core/account/login_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/http/web_request.h"
#include "engine/json/json_read.h"
#include "engine/ui/ui_driver.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"

namespace {
using eng::ui::UiDriver;

class DebugSceneE2E : public test::GameServerTest {
 protected:
  void TearDown() override {
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  // The player's game with the action panel over it, the start-up done and the channel listening.
  static void StartActionScene() {
    test::PrepareDevice("debug-scene-device-");
    test::StartUpScene().Camera({}).Then([](eng::Camera*) { DebugScene::Build("actions"); }).Load();
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                     WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  }
  static eng::GameObject* Tools() { return eng::GameObject::Find("DebugTools"); }
  static bool Tap(const char* name) { return UiDriver::Click(Tools(), name); }
  // Tops up ten times, then opens the cheat page, shows its buttons and asks for the next level.
  static void TapBalanceAndLevel() {
    ASSERT_TRUE(Tap("Debug"));
    eng::Engine::Frame(1.0 / 60);
    ASSERT_TRUE(Tap("SetBalance"));
    ASSERT_TRUE(Tap("Cheats"));
    eng::Engine::Frame(1.0 / 60);
    ASSERT_TRUE(Tap("ShowHide"));
    eng::Engine::Frame(1.0 / 60);
    ASSERT_TRUE(Tap("AddLevel"));
  }
  static int Count(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<int>(std::count(paths.begin(), paths.end(), path));
  }
  eng::TempDataDir _dataDir;
};

TEST_F(DebugSceneE2E, ADevelopersLevelAndBalanceChangeAndArrivePushed) {
  StartActionScene();
  const auto& profile = LoginController::LoginResponse.data;
  const int level = profile.level;
  const int64_t balance = profile.balance;
  eng::json::Document developers{{"logins", eng::json::Document::array({profile.login})}};
  Server().Control("/_control/developers", developers);
  TapBalanceAndLevel();
  EXPECT_TRUE(RunUntil([&] { return profile.level == level + 1 && profile.balance == balance + 1000000; },
                       std::chrono::seconds(20)))
      << "level " << profile.level << ", balance " << profile.balance;
  const std::vector<std::string> paths = Server().RequestPaths();
  EXPECT_EQ(Count(paths, "/user/topup"), 10);
  EXPECT_EQ(Count(paths, "/user/levelup"), 1);
}

TEST_F(DebugSceneE2E, ThePlayersSameCallsAreRefusedAndChangeNothing) {
  StartActionScene();
  const auto& profile = LoginController::LoginResponse.data;
  const int level = profile.level;
  const int64_t balance = profile.balance;
  TapBalanceAndLevel();
  ASSERT_TRUE(RunUntil([this] {
    const std::vector<std::string> paths = Server().RequestPaths();
    return Count(paths, "/user/topup") == 1 && Count(paths, "/user/levelup") == 1;
  }));
  RunRealTime([] { return false; }, std::chrono::milliseconds(1500));  // any push would have come
  EXPECT_EQ(profile.level, level);
  EXPECT_EQ(profile.balance, balance);
  EXPECT_EQ(Count(Server().RequestPaths(), "/user/topup"), 1) << "a refused top-up ends the sequence";
}

TEST_F(DebugSceneE2E, TheServerTestsFormSignUpReachesTheServer) {
  const std::string login = "server-test-" + std::to_string(std::random_device()());
  eng::Settings::Set("servertest.login", login);
  eng::LogCapture log;
  eng::Engine::SetScene([] { DebugScene::Build("accounts"); });
  eng::Engine::LoadScene();
  ASSERT_TRUE(RunUntil([&log] { return log.Contains("\"status\":\"ok\""); }));
  EXPECT_TRUE(log.Contains("[redacted]")) << "the reply's token is not logged";
  eng::Settings::Unset("servertest.login");

  // The account exists: it signs in with the form's password.
  eng::WebRequest signIn(eng::WebRequest::Method::Post, Server().Address() + "/user/signin",
                         R"({"login":")" + login + R"(","password":"boatLime8"})", {{"Content-Type", "application/json"}});
  signIn.Send();
  ASSERT_TRUE(RunUntil([&signIn] { return signIn.isDone(); }));
  eng::json::Document reply = eng::json::Document::parse(signIn.Body());
  EXPECT_EQ(reply["status"], "ok") << signIn.Body();
  EXPECT_EQ(reply["data"]["name"], "someName4");
}

}  // namespace
