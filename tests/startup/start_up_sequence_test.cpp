/*
 * Runs the start-up from its first frame with scripted server replies and checks where it goes on,
 * waits or stops. The sign-in comes only after a usable data folder, the player's consent and the
 * platform services; a refusal leads through a sign-up to a second sign-in, and then come the
 * settings with their version check. A test scripts the replies, runs a number of frames and
 * judges by the requests sent, the log, the splash text and the open dialog. The fixture leaves
 * the perk list unanswered, so a successful run halts at that stage with no world loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/services/social_login.h"
#include "core/ui/abstract_window.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/resources.h"
#include "engine/json/json_read.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_driver.h"
#include "tests/startup/start_up_fixture.h"

namespace {

using test::ScriptedTransport;

class StartUpSequenceTest : public test::StartUpTest {};

TEST_F(StartUpSequenceTest, SignsInLoadsTheSettingsAndRaisesTheLoginEvent) {
  AnswerSignIn();
  AnswerSettingsVersion("8");
  Frames(1);  // the splash's loading bar clears the start-up events when it is enabled
  int loginDone = 0, unitCreated = 0;
  NetworkController::OnLoginDone.Add([&] { ++loginDone; });
  NetworkController::OnUnitCreated.Add([&] { ++unitCreated; });
  eng::LogCapture log;
  Frames(30);
  EXPECT_EQ(loginDone, 1);
  // This event belongs to a sign-up, and here the first sign-in is accepted.
  EXPECT_EQ(unitCreated, 0);
  EXPECT_EQ(SentTo("/user/signin"), 1u);
  EXPECT_EQ(SentTo("/settings/list"), 1u);
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, 8);
  EXPECT_TRUE(log.Contains("INIT. Signed in and settings loaded"));
  EXPECT_EQ(SplashMessage(), "Getting perks catalog..");
  EXPECT_EQ(eng::GameObject::FindObjectOfType<PopUpPolicySign>(), nullptr);
  // The word is also the name of a field in the sign-in reply, so a reply logged whole would fail
  // here just as a logged token value would.
  EXPECT_FALSE(log.Contains("token"));
  EXPECT_TRUE(log.Contains("INIT. Signed in as Corp (u1)"));
  EXPECT_FALSE(log.Contains(test::kDeviceLogin)) << "the login is part of the device password";
}

TEST_F(StartUpSequenceTest, TheFirstFrameAlreadyShowsTheSplashInPlace) {
  // One frame is run on purpose: a splash that faded, slid or grew into view would still be short
  // of its final alpha, position or scale at this point.
  Frames(1);
  ASSERT_TRUE(MainSplashScreen::Instance);
  eng::GameObject* splash = MainSplashScreen::Instance->gameObject();
  EXPECT_FLOAT_EQ(splash->GetComponent<eng::ui::CanvasGroup>()->alpha(), 1.0f);
  eng::Transform* panel = eng::ui::UiDriver::Find(splash, "Panel")->transform();
  EXPECT_EQ(panel->localPosition(), eng::Vector3(0, 0, 0));
  EXPECT_EQ(panel->localScale(), eng::Vector3(1, 1, 1));
}

TEST_F(StartUpSequenceTest, RefusedSignInSignsUpThenSignsInAgain) {
  // The refusal is used up by the first sign-in, and the profile answers the one that follows the
  // sign-up.
  _server.Answer("/user/signin", ScriptedTransport::Error("Unknown login"));
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  _server.Answer("/user/signup", ScriptedTransport::Ok(test::ProfileData()));
  AnswerSettingsVersion("8");
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  Frames(1);
  std::vector<std::string> order;
  NetworkController::OnUnitCreated.Add([&] { order.push_back("unit"); });
  NetworkController::OnLoginDone.Add([&] { order.push_back("login"); });
  Frames(40);
  EXPECT_EQ(order, (std::vector<std::string>{"unit", "login"}));
  EXPECT_EQ(SentTo("/user/signup"), 1u);
  EXPECT_EQ(SentTo("/user/signin"), 2u);
  // The value was set to 1 beforehand and the default is -1, so a 0 can only mean that the sign-up
  // path wrote it.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 0);
}

// An odd field of a good reply keeps its default: the sign-in is no refusal and the settings no failure.
struct OddReplyCase {
  // Becomes the suffix of the test's name, for which GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  std::string signInData;
  std::string settingsData;
};

class OddReplyTest : public test::StartUpTest, public ::testing::WithParamInterface<OddReplyCase> {};

TEST_P(OddReplyTest, AGoodReplyWithAnOddFieldIsASuccess) {
  const OddReplyCase& c = GetParam();
  _server.Answer("/user/signin", ScriptedTransport::Ok(c.signInData));
  _server.Answer("/settings/list", ScriptedTransport::Ok(c.settingsData));
  eng::LogCapture log;
  Frames(40);
  // An odd field mistaken for a refusal would show up here as a sign-up.
  EXPECT_EQ(SentTo("/user/signup"), 0u);
  EXPECT_EQ(SentTo("/user/signin"), 1u);
  EXPECT_EQ(LoginController::GetUserId(), "u1");
  EXPECT_EQ(SettingsController::SettingsResponse.data.version, 8);
  EXPECT_TRUE(log.Contains("INIT. Signed in and settings loaded"));
  EXPECT_EQ(OpenDialog(), "none");
}

// The odd values are a fraction for a sign-in time, an object in place of the guide list, and text
// and a list inside the settings. The version is 8 throughout, because an odd version is treated
// differently and stops the start.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddReplyTest,
    ::testing::Values(
        OddReplyCase{"FractionalLastSignIn", test::ProfileData(R"("signins":{"count":2,"last":1766745600.5})"),
                     R"({"version":8})"},
        OddReplyCase{"GuideThatIsNoList", test::ProfileData(R"("guide":{"Id":0})"), R"({"version":8})"},
        OddReplyCase{"OddSettingsField", test::ProfileData(),
                     R"({"version":8,"LevelSettings":"none","defaultRegionParams":{"dayDuration":[]}})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUpSequenceTest, NetworkErrorAtSignInOpensTheNoInternetDialogAndWaits) {
  // Silence says nothing about whether the login exists, so it must not lead to a sign-up. The
  // sequence stays at the sign-in stage.
  _server.Answer("/user/signin", ScriptedTransport::NoResponse("Connection refused"));
  Frames(40);
  EXPECT_EQ(SentTo("/user/signup"), 0u);
  EXPECT_EQ(SentTo("/settings/list"), 0u);
  EXPECT_TRUE(OpenDialog().starts_with("No connection to the server")) << OpenDialog();
  EXPECT_EQ(SplashMessage(), "Login/Registration");
}

TEST_F(StartUpSequenceTest, ASignInAnsweredWithAServerErrorSignsNobodyUp) {
  // The body reads like a refusal; the HTTP status 500 is what keeps it from being taken for one
  // and answered with a sign-up.
  _server.Answer("/user/signin", ScriptedTransport::Body(R"({"status":"error","error":"Internal error"})", 0, 500));
  Frames(40);
  EXPECT_EQ(SentTo("/user/signup"), 0u);
  EXPECT_EQ(SentTo("/user/signin"), 1u);
  EXPECT_EQ(OpenDialog(), eng::Localization::Get("YesNoDialog_BadServer"));
  EXPECT_EQ(SplashMessage(), "Login/Registration");
}

TEST_F(StartUpSequenceTest, ADamagedDeviceIdFileWithItsCopyIntactKeepsTheAccount) {
  const std::string kept = "fedcba9876543210fedcba9876543210";
  // With the setting gone, the id has to come from what is stored: the file, damaged below, or the
  // copy in PlayerPrefs.
  eng::Settings::Unset("device.id");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // first frame reads it.
  std::ofstream(_dataDir.path / "device_id") << "\x01garbage";
  eng::PlayerPrefs::SetString("DeviceId", kept);
  AnswerSignIn();
  AnswerSettingsVersion("8");
  Frames(40);
  auto signIns = _server.RequestsTo("/user/signin");
  ASSERT_EQ(signIns.size(), 1u);
  // The login is the device id followed by 1990. The copy therefore yields the same login as
  // before, and the player stays with the same account.
  EXPECT_EQ(eng::json::Parse(signIns[0].body).value()["login"], kept + "1990");
  EXPECT_EQ(SentTo("/user/signup"), 0u);
  EXPECT_EQ(SplashMessage(), "Getting perks catalog..");
}

TEST_F(StartUpSequenceTest, ADataFolderThatCannotBeMadeStopsTheStartBeforeAnyAccount) {
  eng::Settings::Unset("device.id");
  // A plain file stands where a parent folder is needed, so the folder below it cannot be created
  // whatever rights the user has.
  const std::filesystem::path blocker = _dataDir.path / "a-file";
  std::ofstream(blocker) << "not a folder";
  const std::string folder = (blocker / "tarvosa").string();
  eng::Settings::Set("data.dir", folder);
  eng::LogCapture log;
  Frames(40);
  EXPECT_EQ(SentTo("/user/signin"), 0u);
  EXPECT_EQ(SentTo("/user/signup"), 0u);
  EXPECT_EQ(OpenDialog(), eng::Localization::Get("StartUp_NoDataFolder", folder));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "INIT. The data folder " + folder + " cannot be used ("));
  EXPECT_EQ(SplashMessage(), "Login/Registration");
  // The setting is global, so it is pointed back at the fixture's folder before the teardown and
  // later tests.
  eng::Settings::Set("data.dir", _dataDir.path.string());
}

TEST_F(StartUpSequenceTest, FailedSettingsCallStopsTheSequenceWithARestartDialog) {
  AnswerSignIn();
  _server.Answer("/settings/list", ScriptedTransport::Error("maintenance"));
  eng::LogCapture log;
  Frames(40);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Something went wrong."));
  EXPECT_FALSE(log.Contains("INIT. Signed in and settings loaded"));
  // The splash keeps the text of the stage that failed, since the sequence goes no further.
  EXPECT_EQ(SplashMessage(), "Get settings");
  EXPECT_EQ(OpenDialog(), "The game could not load. Please restart it.");
  ASSERT_EQ(OpenDialogs(), 1);
  YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
  EXPECT_EQ(eng::ui::UiDriver::ReadText(dialog->gameObject(), "OkButton"), "Restart");
  // Counted just before the click, so the increase by one is the work of the button.
  int loads = eng::Engine::sceneLoadCount();
  ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->gameObject(), "OkButton"));
  Frames(2);
  EXPECT_EQ(eng::Engine::sceneLoadCount(), loads + 1);
}

TEST_F(StartUpSequenceTest, EmptySignInRepliesAreABadServerAndSignNobodyUp) {
  // All four replies are readable JSON with HTTP status 200, but they lack the id, the token or
  // both.
  for (const char* reply : {R"({})", R"({"status":"ok"})", R"({"status":"ok","data":{"_id":"u1"}})",
                            R"({"status":"ok","data":{"token":"t"}})"}) {
    SCOPED_TRACE(reply);
    _server.Answer("/user/signin", ScriptedTransport::Body(reply, 0, 200));
    eng::LogCapture log;
    Frames(20);
    EXPECT_EQ(SentTo("/user/signup"), 0u);
    EXPECT_EQ(SentTo("/settings/list"), 0u);
    // The third reply does carry an id. It must not be kept, or half a profile would pass for a
    // signed-in player.
    EXPECT_EQ(LoginController::LoginResponse.data._id, "");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Bad server reply to /user/signin (HTTP 200): no data."));
    EXPECT_EQ(OpenDialog(), eng::Localization::Get("YesNoDialog_BadServer"));
    // The sequence runs once per scene load, so a reload is needed to try the next reply.
    eng::Engine::ReloadScene();
    Frames(2);
  }
}

struct VersionCase {
  const char* name;
  std::string version;  // JSON value; empty for a missing field
  const char* dialog;   // "none", "warning", "error" or "bad" (the bad-server dialog)
  // Whether the start-up gets past the version check in the end; for a warning that is after the
  // player has chosen to skip it.
  bool continues;
};

class VersionGateTest : public test::StartUpTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionGateTest, ComparesTheServerVersionWithTheClientVersion) {
  const VersionCase& c = GetParam();
  AnswerSignIn();
  AnswerSettingsVersion(c.version);
  eng::LogCapture log;
  Frames(40);
  YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
  if (std::string(c.dialog) == "none") {
    EXPECT_EQ(dialog, nullptr);
  } else if (std::string(c.dialog) == "bad") {
    EXPECT_EQ(OpenDialog(), eng::Localization::Get("YesNoDialog_BadServer"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Bad server reply to /settings/list (HTTP 200): data.version: "));
    // A version of 0 passes the check, as the case named Zero shows, so the stop has to come from
    // the unreadable value itself and not from the comparison.
    EXPECT_EQ(SettingsController::SettingsResponse.data.version, 0);
  } else {
    ASSERT_NE(dialog, nullptr);
    bool warning = std::string(c.dialog) == "warning";
    EXPECT_EQ(dialog->_labelTextArea->text(), warning ? "Warning" : "Error");
    // The button that leads on exists only for a warning. An error leaves "Update" as the single
    // visible choice.
    EXPECT_EQ(dialog->_yesButton._button->gameObject()->activeSelf(), warning);
    EXPECT_TRUE(dialog->_noButton._button->gameObject()->activeSelf());
    EXPECT_EQ(dialog->_noButton._labelTextArea->text(), "Update");
    EXPECT_FALSE(dialog->_okButton._button->gameObject()->activeSelf());
    // "Update" opens the store page and keeps the dialog open.
    EXPECT_TRUE(eng::ui::UiDriver::Click(dialog->_noButton._button->gameObject()));
    EXPECT_TRUE(log.Contains("Open URL: "));
    EXPECT_EQ(YesNoDialog::GetSomeInstance(), dialog);
    if (warning) {
      // The sequence is held while the warning is open and resumes with the click on "Skip" below.
      EXPECT_FALSE(log.Contains("INIT. Signed in and settings loaded"));
      EXPECT_EQ(dialog->_yesButton._labelTextArea->text(), "Skip");
      EXPECT_TRUE(eng::ui::UiDriver::Click(dialog->_yesButton._button->gameObject()));
      Frames(3);
    }
  }
  EXPECT_EQ(log.Contains("INIT. Signed in and settings loaded"), c.continues);
}

// The client is at version 8. A server at 9 is one ahead and gives a warning, while 10 and 11 are
// two or more ahead and give an error; 0, 8 and a missing field pass. Text such as "newest", 9.5,
// a list and 1e12, which is beyond a 32-bit integer, make the reply bad, but "9" in quotes is read
// as the number 9.
INSTANTIATE_TEST_SUITE_P(Versions, VersionGateTest,
                         ::testing::Values(VersionCase{"Zero", "0", "none", true}, VersionCase{"Same", "8", "none", true},
                                           VersionCase{"Missing", "", "none", true},
                                           VersionCase{"OneAhead", "9", "warning", true},
                                           VersionCase{"TwoAhead", "10", "error", false},
                                           VersionCase{"ThreeAhead", "11", "error", false},
                                           VersionCase{"Text", R"("newest")", "bad", false},
                                           VersionCase{"Fraction", "9.5", "bad", false},
                                           VersionCase{"List", "[10]", "bad", false},
                                           VersionCase{"Huge", "1e12", "bad", false},
                                           VersionCase{"NumberAsText", R"("9")", "warning", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WaitCase {
  const char* name;
  // Called after SetUp and before the first frame, so it can take back the readiness that the
  // fixture has just given.
  std::function<void()> block;
  std::function<void()> release;
};

// Keeps the callback passed to Init until the test calls Release. Release sets the flag first, so
// code run by the callback already sees the service as initialized. When Init has not been called
// there is no callback, and the flag alone tells that the service is ready.
class SocialNeverReady : public SocialLogin::Service {
 public:
  bool IsLoggedIn() const override { return false; }
  void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(bool)>) override {}
  std::string UserId() const override { return {}; }
  bool IsInitialized() const override { return ready; }
  void Init(std::function<void()> onInitComplete) override { pending = std::move(onInitComplete); }
  void Release() {
    ready = true;
    if (pending) pending();
  }
  bool ready = false;
  std::function<void()> pending;
};

// Does not own the service: the unique_ptr goes to SocialLogin, and this pointer is how the
// release step reaches the object afterwards.
SocialNeverReady* g_social = nullptr;

class PlatformWaitTest : public test::StartUpTest, public ::testing::WithParamInterface<WaitCase> {
 protected:
  void TearDown() override {
    // Only the social case installs a service. The pointer is cleared along with it, so the next
    // case does not see a stale one.
    if (g_social) SocialLogin::Install(nullptr);
    g_social = nullptr;
    MyIAPManager::NeverInitializes = false;
    test::StartUpTest::TearDown();
  }
};

TEST_P(PlatformWaitTest, SignInWaitsForThePlatformService) {
  AnswerSignIn();
  AnswerSettingsVersion("8");
  GetParam().block();
  // The replies are already scripted, and the same 20 frames are enough for the sign-in once the
  // service is released, so the missing request is due to the wait and not to too short a run.
  Frames(20);
  EXPECT_EQ(SentTo("/user/signin"), 0u);
  GetParam().release();
  Frames(20);
  EXPECT_EQ(SentTo("/user/signin"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Services, PlatformWaitTest,
    ::testing::Values(
        WaitCase{"Store", [] { MyIAPManager::NeverInitializes = true; },
                 [] { MyIAPManager::NeverInitializes = false; }},
        WaitCase{"PushReady", [] { PushManager::IsReady = false; }, [] { PushManager::IsReady = true; }},
        WaitCase{"PushToken", [] { PushManager::Token.reset(); }, [] { PushManager::Token = "late-token"; }},
        WaitCase{"SocialLogin",
                 [] {
                   auto service = std::make_unique<SocialNeverReady>();
                   g_social = service.get();
                   SocialLogin::Install(std::move(service));
                 },
                 [] { g_social->Release(); }}),
    [](const auto& info) { return std::string(info.param.name); });

class ConsentTest : public test::StartUpTest {
 protected:
  void SetUp() override {
    StartUpTest::SetUp();
    // The base set-up stores the consent as given, so it is removed again before the first frame
    // to make this a first start.
    eng::PlayerPrefs::DeleteKey("PPAccess");
    AnswerSignIn();
    AnswerSettingsVersion("8");
  }
};

TEST_F(ConsentTest, FirstStartWaitsForTheAccessButtonAndStoresTheConsentBeforeTheHide) {
  bool storedAtHide = false;
  eng::ListenerId listener = AbstractWindow::OnWindowHide.Add([&](AbstractWindow* w) {
    // The event reports windows of other kinds too, so the cast picks out the policy pop-up. The
    // value is read during the hide, which shows that the consent was stored by then.
    if (dynamic_cast<PopUpPolicySign*>(w)) storedAtHide = eng::PlayerPrefs::GetInt("PPAccess", 0) == 1;
  });
  Frames(60);
  ASSERT_TRUE(PopUpPolicySign::Instance);
  EXPECT_EQ(SentTo("/user/signin"), 0u);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("PPAccess"));

  EXPECT_TRUE(eng::ui::UiDriver::Click(PopUpPolicySign::Instance->GetAccessButton()->gameObject()));
  Frames(60);
  EXPECT_TRUE(storedAtHide);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PPAccess", 0), 1);
  EXPECT_EQ(eng::GameObject::FindObjectOfType<PopUpPolicySign>(), nullptr);
  EXPECT_EQ(SentTo("/user/signin"), 1u);
  // The listener refers to a local variable, so it must be gone before the test returns.
  AbstractWindow::OnWindowHide.Remove(listener);
}

// A consent template without a show animation: the accept button is wired when the pop-up opens.
TEST_F(ConsentTest, AConsentPopUpWithoutAnAnimationIsWiredToo) {
  // Replaces the shared policy template under its usual name, so the start-up opens this bare
  // version without knowing it.
  eng::Resources::Register("UI/PolicySign", eng::ui::UiTemplate("PolicySign", [](eng::ui::UiNode root) {
    root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kPopUp);
    // The component is added before its button is assigned, so the click handler cannot be
    // attached at that moment and has to wait for the opening.
    auto* window = root.Add<PopUpPolicySign>();
    eng::ui::UiNode accept = root.Child("Accept").Size({400, 100});
    accept.AddImage("UI/Buttons/Green", eng::Color(0.24f, 0.7f, 0.35f, 1));
    window->_accessButton = accept.AddButton();
  }));
  Frames(30);
  auto* policy = eng::GameObject::FindObjectOfType<PopUpPolicySign>();
  ASSERT_NE(policy, nullptr);
  EXPECT_TRUE(eng::ui::UiDriver::Click(policy->GetAccessButton()->gameObject()));
  Frames(30);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("PPAccess", 0), 1);
  EXPECT_EQ(eng::GameObject::FindObjectOfType<PopUpPolicySign>(), nullptr);
  EXPECT_EQ(SentTo("/user/signin"), 1u);
  // Puts the regular templates back; otherwise later tests in the same process would get the bare
  // pop-up.
  RegisterUiTemplates();
}

}  // namespace
