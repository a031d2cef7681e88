// The start-up sequence against the local game server.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/main_splash_screen.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/web_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/text.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"
#include "session/start_up_sequence.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/client_start.h"
#include "tests/support/game_server_fixture.h"
#include "world/city_layout.h"
#include "world/street_point.h"

namespace {

// Drives whole client starts through the start-up scene. SetUp loads the scene but leaves the
// frames to RunUntil, so a test still has time to queue server faults, change settings or open a
// LogCapture before the first sign-in goes out. What a test then checks comes from three places:
// the captured log, the list of requests the server received, and the texts on the splash and in
// the dialog.
class StartUpE2E : public test::GameServerTest {
 protected:
  // The device has to be prepared before the scene loads, because the sign-in takes its login from
  // it.
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("start-device-");
    test::StartUpScene({.miniInfo = true}).Load();
  }
  void TearDown() override {
    GameServerTest::TearDown();
    test::ForgetDevice();
  }

  // Gives an empty string while there is no splash or it has no text area, so a check on it fails
  // with a readable difference instead of a null access.
  static std::string Splash() {
    return MainSplashScreen::Instance && MainSplashScreen::Instance->_textArea ? MainSplashScreen::Instance->_textArea->text()
                                                                                : "";
  }
  // An empty string stands for no dialog, which lets the tests wait both for one to open and for
  // one to go away.
  static std::string Dialog() {
    YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
    return dialog && dialog->_descTextArea ? dialog->_descTextArea->text() : "";
  }
  // Counts exact matches of the whole path. The cast keeps comparisons with literals such as 1u
  // unsigned on both sides.
  static size_t Count(const std::vector<std::string>& paths, const std::string& path) {
    return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
  }

  // As a member it exists before SetUp runs and is destroyed only after TearDown.
  eng::TempDataDir _dataDir;
};

// The first start signs in twice: once to learn that the login is unknown, and once more after the
// sign-up. The second start adds one sign-in and no sign-up.
TEST_F(StartUpE2E, NewDeviceSignsUpSignsInAndLoadsTheSettingsThenSignsInDirectly) {
  eng::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return log.Contains("INIT. Signed in and settings loaded"); }));
  auto paths = Server().RequestPaths();
  EXPECT_EQ(Count(paths, "/user/signup"), 1u);
  EXPECT_EQ(Count(paths, "/user/signin"), 2u);
  EXPECT_EQ(Count(paths, "/settings/list"), 1u);
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, 8);
  EXPECT_FALSE(LoginController::LoginResponse.data._id.empty());
  // The default of -1 differs from the expected 0, so a key that was never written fails the
  // check.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 0);

  // The next start of the same device signs in at once.
  log.Clear();
  eng::Engine::ReloadScene();
  // The same line ended the first start, so without the cleared log this wait would succeed at
  // once.
  ASSERT_TRUE(RunUntil([&] { return log.Contains("INIT. Signed in and settings loaded"); }));
  // The server's list keeps growing over the reload: 2 sign-ins of the first start and 1 of the
  // second make 3, while the sign-up stays at 1.
  paths = Server().RequestPaths();
  EXPECT_EQ(Count(paths, "/user/signup"), 1u);
  EXPECT_EQ(Count(paths, "/user/signin"), 3u);
}

TEST_F(StartUpE2E, FreshDeviceReachesInitDoneWithItsStreetAndTheNextStartFindsIt) {
  eng::LogCapture log;
  // Both starts wait for this line, so the log is cleared between them.
  auto initDoneSeen = [&] { return log.Contains("Initialization success!"); };
  ASSERT_TRUE(RunUntil(initDoneSeen, std::chrono::seconds(30)));
  EXPECT_TRUE(NetworkController::IsAlreadyInit());
  EXPECT_TRUE(log.Contains("Player street was builded in (1, 1)"));
  EXPECT_TRUE(log.Contains("INIT. playerStreetBuildedFalse"));
  StreetsController::Street own;
  ASSERT_TRUE(StreetsController::GetPlayerStreet("", own));
  EXPECT_EQ(own.position.x, 1);
  EXPECT_NE(StreetPoint::GetStreetPointById(1), nullptr);

  log.Clear();
  eng::Engine::ReloadScene();
  ASSERT_TRUE(RunUntil(initDoneSeen, std::chrono::seconds(30)));
  EXPECT_TRUE(log.Contains("INIT. playerStreetBuildedTrue"));
  // One creation over both starts: the second start found the street that the first one made.
  EXPECT_EQ(Count(Server().RequestPaths(), "/street/create"), 1u);
}

TEST_F(StartUpE2E, PollerKeepsABuildingsCompactRecordFreshUntilItsConstructionEnds) {
  // The map is static and outlives a scene, so records left by an earlier start must not pass for
  // this one's.
  WebController::BuildMiniInfos.clear();
  ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)));
  eng::json::Document build = eng::json::Document::object();
  build["owner"] = LoginController::LoginResponse.data._id;
  build["typeId"] = "kiosk";
  build["position"] = {{"x", 1}, {"y", 3}};
  build["built"] = false;
  // The building is added behind the running client's back, through the control interface, so only
  // a later poll can bring its record in.
  eng::json::Document reply = Server().Control("/_control/builds", build);
  std::string id = reply["data"].value("_id", "");
  ASSERT_FALSE(id.empty());

  // The region is listed once per start: the next start polls the new building.
  eng::Engine::ReloadScene();
  // Looks the record up afresh on each call, since a poll may change the map between two frames. A
  // missing entry and an entry without a value both give null.
  auto record = [&id]() -> const BuildMiniInfo* {
    auto found = WebController::BuildMiniInfos.find(id);
    return found != WebController::BuildMiniInfos.end() && found->second ? &*found->second : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return record() != nullptr; }, std::chrono::seconds(30)));
  // buildDone is zero or more while the building is under construction and negative once it is
  // finished.
  EXPECT_GE(record()->buildDone, 0) << "under construction";
  EXPECT_EQ(record()->typeId, "kiosk");
  // The limit has to cover the rest of the construction time and the poll that follows it.
  ASSERT_TRUE(RunUntil([&] { return record()->buildDone < 0; }, std::chrono::seconds(40)))
      << "the poll after the construction time sees it finished";
  WebController::BuildMiniInfos.clear();
}

TEST_F(StartUpE2E, RefusedSignUpOffersARestart) {
  Server().Fault("/user/signup", "error", "maintenance");
  eng::LogCapture log;
  // The log is captured before the first frames run, so the error cannot slip by unseen.
  ASSERT_TRUE(RunUntil([&] { return log.Contains(eng::LogLevel::Error, "Something went wrong."); }));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: maintenance"));
  EXPECT_EQ(Splash(), "Login/Registration");
  EXPECT_EQ(Dialog(), "The game could not load. Please restart it.");
}

// Only the refusal of an unknown login means a new device: a server fault at sign-in makes no account.
TEST_F(StartUpE2E, SignInFaultsOpenTheBadServerDialogAndSignNobodyUp) {
  // Faults on one path are used up in the order they are queued, one for each request: the first
  // start meets http500 and the start after the reload meets error, which is the order of the loop
  // below.
  Server().Fault("/user/signin", "http500", "maintenance");
  Server().Fault("/user/signin", "error", "maintenance");
  for (const char* kind : {"http500", "error"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(RunUntil([&] { return !Dialog().empty(); }));
    EXPECT_TRUE(Dialog().starts_with("The server sent an unexpected answer")) << Dialog();
    EXPECT_EQ(Splash(), "Login/Registration");
    // Checked in both rounds against the growing list, so a sign-up in either round would show.
    EXPECT_EQ(Count(Server().RequestPaths(), "/user/signup"), 0u);
    eng::Engine::ReloadScene();
    // The old dialog has to be gone before the next round, whose wait for a dialog would otherwise
    // end on this one.
    ASSERT_TRUE(RunUntil([] { return Dialog().empty(); }));
  }
}

TEST_F(StartUpE2E, HtmlReplyOpensTheBadServerDialog) {
  Server().Fault("/user/signin", "html");
  eng::LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return !Dialog().empty(); }));
  EXPECT_TRUE(Dialog().starts_with("The server sent an unexpected answer")) << Dialog();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Bad server reply to /user/signin (HTTP 502): not a status record"));
  EXPECT_EQ(Splash(), "Login/Registration");
  EXPECT_EQ(Count(Server().RequestPaths(), "/user/signup"), 0u);
}

TEST_F(StartUpE2E, UnreachableServerOpensTheNoInternetDialogAndTheSplashStaysAtSignIn) {
  // Set after the scene is loaded but before any frame runs, so the very first sign-in already
  // goes to the dead address.
  eng::Settings::Set("server.api", "http://127.0.0.1:9");  // discard port: nothing listens
  ASSERT_TRUE(RunUntil([&] { return !Dialog().empty(); }));
  EXPECT_TRUE(Dialog().starts_with("No connection to the server")) << Dialog();
  EXPECT_EQ(Splash(), "Login/Registration");
}

// A player who has a street already; the first security call of his street is cut by the network.
class StartUpSecurityCutE2E : public StartUpE2E {
 protected:
  // Calls the base fixture's SetUp and not that of StartUpE2E, which would load the scene before
  // the account and the fault exist.
  void SetUp() override {
    GameServerTest::SetUp();
    test::PrepareDevice("security-device-");
    // The account gets the login and password the client works out for this device, so the
    // start-up signs in as this player. That is why the device is prepared first.
    auto made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                       {"password", LoginController::DevicePassword()},
                                                       {"street", true}});
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without its street.
    ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
    _streetId = made["data"]["street"].value("_id", std::string());
    ASSERT_FALSE(_streetId.empty());
    // The transport sends a request again once when a kept-alive connection dies under it: cut both.
    for (int i = 0; i < 2; ++i) Server().Fault("/street/" + _streetId + "/security", "drop");
    // Loaded last, when the street and both faults are in place.
    test::StartUpScene().Load();
  }

  // Needed twice: for the path of the faults and for the log line the test expects.
  std::string _streetId;
};

TEST_F(StartUpSecurityCutE2E, TheStartUpEndsWithTheNoInternetDialog) {
  eng::LogCapture log;
  ASSERT_TRUE(RunUntil([] { return NetworkController::IsAlreadyInit(); }, std::chrono::seconds(30)))
      << "the security loop goes on after the cut call";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed to UpdateSecurity in street " + _streetId));
  EXPECT_TRUE(Dialog().starts_with("No connection to the server")) << Dialog();
}

}  // namespace
