// Sign-in, sign-up and settings against the local game server.
#include <gtest/gtest.h>

#include <random>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/registration_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"

namespace {

// Drives the client's sign-in, sign-up and settings calls against a running test server and checks
// both ends: the flags, responses and dialogs on the client, and the request paths the server
// recorded. A test first arranges the server's players or faults, then starts a call whose
// callbacks only set flags, and RunUntil waits until a flag or a dialog shows the outcome. SetUp
// must have stored the device id before a test asks for the device's login or password.
class SignInE2E : public test::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // The random number gives each test a login the server does not know yet, which the sign-up
    // test relies on to be refused at first.
    eng::Settings::Set("device.id", "e2e-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    test::LoadNetworkScene();
  }
  void TearDown() override {
    GameServerTest::TearDown();
    // The setting is static and outlives the fixture, so it is removed before another test can
    // pick it up.
    eng::Settings::Unset("device.id");
  }

  // Signs in; on a refusal signs up, stores FaceBook 0 and signs in again, as the start-up does.
  void SignInWithSignUpFallback() {
    // The second Login starts only in the sign-up's success callback, so the three requests run
    // strictly one after another. Both inner failure callbacks are empty: a failed sign-up or a
    // second refusal shows only as _signedIn staying false.
    LoginController::Login([this] { _signedIn = true; }, [this] {
      _refused = true;
      RegistrationController::Registration(
          [this] {
            _signedUp = true;
            eng::PlayerPrefs::SetInt("FaceBook", 0);
            LoginController::Login([this] { _signedIn = true; }, {});
          },
          {});
    });
  }

  static std::string DialogText() {
    YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
    // Without a dialog or a text area the result is an empty string, so a text check fails instead
    // of dereferencing null.
    return dialog && dialog->_descTextArea ? dialog->_descTextArea->text() : "";
  }

  // No test reads this member; its lifetime matters. It is built before SetUp and destroyed after
  // TearDown, so it spans the whole run of the client.
  eng::TempDataDir _dataDir;
  bool _signedIn = false, _refused = false, _signedUp = false;
};

TEST_F(SignInE2E, ANewDeviceSignsUpSignsInAndLoadsTheSettings) {
  SignInWithSignUpFallback();
  ASSERT_TRUE(RunUntil([this] { return _signedIn; }));
  EXPECT_TRUE(_refused);
  EXPECT_TRUE(_signedUp);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 0);
  EXPECT_EQ(LoginController::LoginResponse.data.login, LoginController::DeviceLogin());
  EXPECT_FALSE(LoginController::LoginResponse.data.token.empty());
  EXPECT_FALSE(LoginController::GetUserId().empty());
  EXPECT_GT(NetworkController::StartTimeOnServer, 1600000000);

  bool loaded = false;
  SettingsController::GetSettings([&loaded] { loaded = true; }, {});
  ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, 8);
  EXPECT_EQ(SettingsController::GetMaxPlayers(), 40);
  EXPECT_FALSE(SettingsController::SettingsResponse.timestamp.empty());
  // The whole list is compared, so an extra, missing or reordered request fails: refused sign-in,
  // sign-up, repeated sign-in, then settings.
  EXPECT_EQ(Server().RequestPaths(), (std::vector<std::string>{"/user/signin", "/user/signup", "/user/signin", "/settings/list"}));
}

TEST_F(SignInE2E, AKnownDeviceSignsInAtOnce) {
  // The player gets exactly the login and password the device will send, so the first sign-in
  // succeeds.
  Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                         {"password", LoginController::DevicePassword()},
                                         {"name", "Known Corp"}});
  SignInWithSignUpFallback();
  ASSERT_TRUE(RunUntil([this] { return _signedIn; }));
  EXPECT_FALSE(_refused);
  EXPECT_EQ(LoginController::LoginResponse.data.name, "Known Corp");
  EXPECT_EQ(Server().RequestPaths(), (std::vector<std::string>{"/user/signin"}));
}

TEST_F(SignInE2E, ARefusalOtherThanAnUnknownLoginOpensTheBadServerDialogAndCallsNothing) {
  Server().Control("/_control/players",
                   {{"login", LoginController::DeviceLogin()}, {"password", LoginController::DevicePassword()}});
  // The player exists by now, so this refusal cannot be mistaken for an unknown login.
  Server().Fault("/user/signin", "error", "Sign-in is closed");
  // Starting from 1 makes the 0 expected below proof that the refusal reset the value.
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  eng::LogCapture log;
  bool failed = false, succeeded = false;
  LoginController::Login([&succeeded] { succeeded = true; }, [&failed] { failed = true; });
  ASSERT_TRUE(RunUntil([] { return YesNoDialog::GetSomeInstance() != nullptr; }));
  EXPECT_EQ(DialogText(), eng::Localization::Get("YesNoDialog_BadServer"));
  // The condition never holds, so this just runs the client for 200 ms and gives a late callback
  // or request time to show up.
  RunUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_FALSE(succeeded);
  EXPECT_FALSE(failed) << "nothing leads to a sign-up";
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: Sign-in is closed"));
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 0);
  EXPECT_EQ(Server().RequestPaths(), (std::vector<std::string>{"/user/signin"}));
}

TEST_F(SignInE2E, AnUnreachableServerOpensTheNoInternetDialog) {
  // No server is expected on this port, so the request fails at the connection and no reply is
  // ever read.
  eng::Settings::Set("server.api", "http://127.0.0.1:1");
  SignInWithSignUpFallback();
  ASSERT_TRUE(RunUntil([] { return YesNoDialog::GetSomeInstance() != nullptr; }));
  EXPECT_TRUE(DialogText().starts_with("No connection to the server")) << DialogText();
  RunUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_FALSE(_refused) << "no sign-up is tried";
  EXPECT_FALSE(_signedIn);
}

TEST_F(SignInE2E, AnHtmlReplyOpensTheBadServerDialog) {
  // Here a reply does arrive, but in the wrong form, which has to lead to a different dialog than
  // a lost connection.
  Server().Fault("/user/signin", "html");
  SignInWithSignUpFallback();
  ASSERT_TRUE(RunUntil([] { return YesNoDialog::GetSomeInstance() != nullptr; }));
  EXPECT_TRUE(DialogText().starts_with("The server sent an unexpected answer")) << DialogText();
  RunUntil([] { return false; }, std::chrono::milliseconds(200));
  EXPECT_FALSE(_refused);
  EXPECT_FALSE(_signedIn);
}

}  // namespace
