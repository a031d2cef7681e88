// Against the local game server: the region's buildings load in pages, and a building created on the
// server reaches the building maps over the region channel.
#include <gtest/gtest.h>

#include <string>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/registration_controller.h"
#include "engine/core/game_object.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"

namespace {

class BuildsEndToEnd : public test::GameServerTest {
 protected:
  // Texts and templates are registered before the scene is loaded, and the static login and
  // building state is cleared first, so that nothing from an earlier test is taken for a server
  // reply. Signing in is left to each test.
  void SetUp() override {
    GameServerTest::SetUp();
    eng::Settings::Set("device.id", "builds-e2e-device");
    LoadBuiltInTexts();
    RegisterUiTemplates();
    LoginController::LoginResponse = {};
    BuildsController::GameStarted();
    BuildsController::BuildsResponse = {};
    test::SceneBuilder().Network({.realtime = true}).Load();
  }
  void TearDown() override {
    BuildsController::GameStarted();
    eng::Settings::Unset("device.id");
    GameServerTest::TearDown();
  }

  // Runs frames until one of the callbacks fires or the limit passes. Both a reported failure and
  // a timeout come back as false, because only the success callback sets `done`.
  static bool Stage(const std::function<void(Callback, Callback)>& start,
                    std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    bool done = false, failed = false;
    start([&done] { done = true; }, [&failed] { failed = true; });
    return RunUntil([&] { return done || failed; }, limit) && done;
  }

  // Login starts only after registration has reported success. A failed ASSERT leaves this helper,
  // not the test that called it.
  void SignIn() {
    ASSERT_TRUE(Stage([](Callback s, Callback f) { RegistrationController::Registration(s, f); }));
    ASSERT_TRUE(Stage([](Callback s, Callback f) { LoginController::Login(s, f); }));
  }

  // Another player of the player's region with a street (at the first free position, or at streetX); returns
  // the player's id.
  std::string Neighbour(int n, int streetX = 0) {
    // The server takes either a position or plain true, which leaves the choice to it. The request
    // below uses the region from the login response, so SignIn must have run before.
    eng::json::Document street = streetX > 0 ? eng::json::Document{{"x", streetX}} : eng::json::Document(true);
    auto reply = Server().Control("/_control/players", {{"login", "neighbour" + std::to_string(n)},
                                                        {"password", "pw-" + std::to_string(n)},
                                                        {"regionId", LoginController::LoginResponse.data.regionId},
                                                        {"street", street}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return reply["data"]["profile"].value("_id", std::string());
  }
  // Buildings of one owner differ only in y, so a caller must not repeat a y for the same owner.
  void CreateBuild(const std::string& owner, int y) {
    auto reply = Server().Control("/_control/builds", {{"owner", owner}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", y}}}});
    ASSERT_EQ(reply.value("status", ""), "ok") << reply.dump();
  }

  // As a member it exists before SetUp writes settings and lasts until after TearDown.
  eng::TempDataDir _dataDir;
};

TEST_F(BuildsEndToEnd, ABuildingCreatedOnTheServerIsPushedOnTheRegionChannelIntoTheMaps) {
  SignIn();
  WebSocketController* socket = WebSocketController::Instance;
  ASSERT_NE(socket, nullptr);
  ASSERT_TRUE(RunUntil([socket] { return socket->IsConnected(); }));
  const std::string owner = Neighbour(1);
  for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);  // the subscriptions are in place
  // No load is requested in this test, so the building can reach the map only through the channel.
  Server().Control("/_control/builds", {{"owner", owner}, {"typeId", "farm"}, {"position", {{"x", 1}, {"y", 4}}}});
  ASSERT_TRUE(RunUntil([] { return BuildsController::AllBuilds.Size() == 1; }));
  ASSERT_EQ(socket->ListenedBuilds().size(), 1u) << "its building channel is subscribed";
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(socket->ListenedBuilds()[0]);
  ASSERT_NE(build, nullptr);
  EXPECT_EQ(build->owner.Text(), owner);
  EXPECT_EQ(build->position.y, 4);
}

TEST_F(BuildsEndToEnd, ARegionWithTwoHundredBuildingsLoadsThemAllInPagesOfTwenty) {
  SignIn();
  int created = 0;
  // Neighbours get streets 1, 3, 5 and so on with up to 12 buildings each. Sixteen of them make
  // 192, and the seventeenth adds the last 8.
  for (int n = 0; created < 200; ++n) {
    // Streets two slots apart share no cell, so that every point can hold a building.
    const std::string owner = Neighbour(n, 2 * n + 1);
    for (int y = 1; y <= 12 && created < 200; ++y, ++created) CreateBuild(owner, y);
  }
  // Ten round trips need more room than the default ten seconds.
  ASSERT_TRUE(Stage([](Callback s, Callback f) { BuildsController::GetBuildsCombine(false, s, f); },
                    std::chrono::seconds(60)));
  EXPECT_EQ(BuildsController::BuildsResponse.data.builds.size(), 200u);
  EXPECT_EQ(BuildsController::BuildsResponse.data.total, 200);
  int pages = 0;
  // 200 buildings at 20 a page take exactly 10 requests; the next skip would be 200, which is no
  // longer below the total.
  for (const std::string& path : Server().RequestPaths()) pages += path == "/build/list";
  EXPECT_EQ(pages, 10);
  // The load only stores the records, so they are merged by hand here. The map is keyed by id, so
  // a size of 200 also shows that no page repeated a building.
  for (const auto& build : BuildsController::BuildsResponse.data.builds) BuildsController::UpdateBuild(build);
  EXPECT_EQ(BuildsController::AllBuilds.Size(), 200u);
}

}  // namespace
