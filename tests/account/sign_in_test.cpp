/*
 * Runs sign-in and sign-up against a scripted server and a scripted social service. Login chooses
 * the social or the device account by the FaceBook preference and sends /user/signin; the reply
 * then fills LoginResponse and raises events, calls onFailure, or opens a dialog and calls neither
 * callback. The tests share static state: the stored response, the time anchors, the preferences,
 * the push token and the event listeners. Tests that add listeners therefore remove them at their
 * end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/registration_controller.h"
#include "core/services/push_manager.h"
#include "core/services/social_login.h"
#include "core/util/debug_c.h"
#include "engine/json/json_read.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/localization.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

// A social-login service whose user and sign-in answer the test chooses.
class ScriptedSocial : public SocialLogin::Service {
 public:
  // Both UserId and Token are empty while this is false, so it alone decides whether the service
  // has a user.
  bool loggedIn = false;
  // Copied into loggedIn when a sign-in is asked for; the default of false acts as a user who
  // cancels.
  bool acceptSignIn = false;
  // Stays empty until a sign-in is asked for, which lets a test prove that none was.
  std::vector<std::string> askedPermissions;
  bool IsLoggedIn() const override { return loggedIn; }
  // Answers inside the call, so Login can go on to send its request without a frame in between.
  // loggedIn is set before onDone runs because the callback may read UserId and Token straight
  // away.
  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void(bool)> onDone) override {
    askedPermissions = permissions;
    loggedIn = acceptSignIn;
    onDone(loggedIn);
  }
  std::string UserId() const override { return loggedIn ? "fb-42" : ""; }
  std::string Token() const override { return loggedIn ? "token-42" : ""; }
  bool IsInitialized() const override { return true; }
  void Init(std::function<void()> onInitComplete) override { onInitComplete(); }
};

// Gives each test a fresh social service and no push token. TearDown undoes both before the base
// class cleans up, so neither reaches a later test.
class SignInTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    auto social = std::make_unique<ScriptedSocial>();
    // The raw pointer has to be taken before the move empties the unique_ptr. It does not own the
    // service, so it must not be used once TearDown has installed nullptr.
    _social = social.get();
    SocialLogin::Install(std::move(social));
    PushManager::Token.reset();
  }
  void TearDown() override {
    SocialLogin::Install(nullptr);
    PushManager::Token.reset();
    AccountTest::TearDown();
  }

  // Parses the body of the sign-in request at the given index, counting from 0. A request that was
  // not sent, or a body that does not parse, gives a null document instead of a read past the end
  // of the list.
  eng::json::Document SentBody(size_t index = 0) {
    auto sent = _server.RequestsTo("/user/signin");
    return sent.size() > index ? eng::json::Parse(sent[index].body).value_or(nullptr) : nullptr;
  }

  ScriptedSocial* _social = nullptr;
};

TEST_F(SignInTest, TheDeviceAccountIsTheDeviceIdWith1990AndTheFixedSuffix) {
  EXPECT_EQ(LoginController::DeviceLogin(), test::kDeviceLogin);
  EXPECT_EQ(LoginController::DevicePassword(), test::kDevicePassword);
  // The PlayerAdd text is appended to the login, and the password is built from the login plus a
  // suffix. The "b" therefore shows up in both: device-71990b, and device-71990b followed by the
  // suffix.
  eng::PlayerPrefs::SetString("PlayerAdd", "b");
  EXPECT_EQ(LoginController::DeviceLogin(), std::string(test::kDeviceLogin) + "b");
  eng::Settings::Set("account.password_suffix", "_OtherSuffix1");
  EXPECT_EQ(LoginController::DevicePassword(), std::string(test::kDeviceLogin) + "b_OtherSuffix1");
  // Removes the override so that the default suffix applies again.
  eng::Settings::Unset("account.password_suffix");
}

TEST_F(SignInTest, SendsTheDeviceAccountAndThePushToken) {
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  // No frames are run in this test: the request is recorded during Login itself, so its body can
  // be read at once.
  LoginController::Login({}, {});
  PushManager::Token = "push-1";
  LoginController::Login({}, {});
  // Comparing the whole dump also fixes the member order and the rule that absent values are sent
  // as null rather than left out.
  EXPECT_EQ(SentBody(0).dump(),
            R"({"login":"device-71990","password":"device-71990_MockSigilKey","ptoken":null,"loginRewardAdmin":false,"socialToken":null})");
  EXPECT_EQ(SentBody(1)["ptoken"], "push-1");
}

TEST_F(SignInTest, APlayerAboveTheOld32BitLimitsSignsIn) {
  // The amounts all exceed 2,147,483,647, the largest signed 32-bit value, so a narrow field
  // anywhere on the way would change them. The deposit also checks the sum: 20,000,000,000 plus 10
  // percent interest is 22,000,000,000.
  _server.Answer("/user/signin",
                 ScriptedTransport::Ok(test::ProfileData(R"("balance":5000000000,"experience":3000000000,)"
                                                         R"("dwellers":{"balance":4000000000},)"
                                                         R"("rewards":[{"_id":"r","amount":2200000000}],)"
                                                         R"("deposits":[{"_id":"d","amount":20000000000,"interest":10}])")));
  test::Counter success, failure;
  LoginController::Login(success.Fn(), failure.Fn());
  Frames(3);
  ASSERT_EQ(success.calls, 1);
  EXPECT_EQ(failure.calls, 0);
  const auto& data = LoginController::LoginResponse.data;
  EXPECT_EQ(LoginController::GetMoney(), 5'000'000'000);
  EXPECT_EQ(data.experience, 3'000'000'000);
  EXPECT_EQ(data.dwellers.balance, 4'000'000'000);
  EXPECT_EQ(data.rewards.at(0).amount, 2'200'000'000);
  EXPECT_EQ(data.deposits->at(0).GetResultAmount(), 22'000'000'000);
}

TEST_F(SignInTest, WithFaceBookSetAndASignedInSocialUserBothAreItsId) {
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  // With a user already present, Login takes the id directly, which is why no permissions are
  // asked for below.
  _social->loggedIn = true;
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  LoginController::Login({}, {});
  EXPECT_EQ(SentBody()["login"], "fb-42");
  EXPECT_EQ(SentBody()["password"], "fb-42");
  EXPECT_EQ(SentBody()["socialToken"], "token-42") << "the social service's proof goes with it";
  EXPECT_TRUE(_social->askedPermissions.empty());
}

TEST_F(SignInTest, WithFaceBookSetTheSocialSignInIsAskedFor) {
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  // The service will say yes, so the same Login call continues with fb-42 and the preference stays
  // at 1.
  _social->acceptSignIn = true;
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  LoginController::Login({}, {});
  EXPECT_EQ(_social->askedPermissions, (std::vector<std::string>{"public_profile", "email"}));
  EXPECT_EQ(SentBody()["login"], "fb-42");
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook"), 1);
}

TEST_F(SignInTest, ACancelledSocialSignInFallsBackToTheDeviceAccountInTheSameAttempt) {
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  LoginController::Login({}, {});
  // The default of -1 tells a stored 0 from a missing key. The cancelled sign-in must write the 0,
  // so that later attempts go straight to the device account.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 0);
  EXPECT_EQ(SentBody()["login"], test::kDeviceLogin);
}

TEST_F(SignInTest, SuccessStoresTheProfileAndRaisesItsEventsAroundOnSuccess) {
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData(R"("balance":500)"), 5000));
  std::vector<std::string> order;
  // Builds listeners that append their name to order. They hold it by reference, so they must be
  // removed from the static events before this test returns.
  auto record = [&order](const char* name) { return [&order, name] { order.push_back(name); }; };
  std::vector<eng::ListenerId> ids;
  ids.push_back(LoginController::OnLoginResponseGetted.Add(record("OnLoginResponseGetted")));
  // These ten events are expected once each after a sign-in. OnAvatarChanged is left out and
  // counted separately because it must not be raised.
  eng::Event<>* changes[] = {&LoginController::OnMoneyChanged,      &LoginController::OnDwellersChanged,
                             &LoginController::OnRatingChanged,     &LoginController::OnNameChanged,
                             &LoginController::OnExperienceChanged, &LoginController::OnLevelChanged,
                             &LoginController::OnAssetsChanged,     &LoginController::OnBuildsChanged,
                             &LoginController::OnRewardsChanged,    &LoginController::OnDepositsChanged};
  for (eng::Event<>* change : changes) ids.push_back(change->Add(record("change")));
  test::Counter avatar;
  LoginController::OnAvatarChanged.Add(avatar.Fn());

  Frames(10);  // the clock runs before the sign-in
  LoginController::Login(record("onSuccess"), record("onFailure"));
  Frames(1);

  // Twelve entries are one OnLoginResponseGetted, one onSuccess and ten changes, so a call of
  // onFailure would show up as a thirteenth. The assertion stops the test here because the lines
  // below index into the list.
  ASSERT_EQ(order.size(), 12u);
  EXPECT_EQ(order[0], "OnLoginResponseGetted");
  EXPECT_EQ(order[1], "onSuccess");
  for (size_t i = 2; i < order.size(); ++i) EXPECT_EQ(order[i], "change");
  EXPECT_EQ(avatar.calls, 0);
  EXPECT_EQ(LoginController::LoginResponse.data.token, "secret-token");
  EXPECT_EQ(LoginController::GetMoney(), 500);
  EXPECT_EQ(NetworkController::StartTimeOnServer, 5000);
  EXPECT_EQ(NetworkController::StartTimeOnClient, 0) << "11 frames of 1/60 s round to 0 s";
  // No whole second has passed since the client anchor of 0, so the estimate is still the server
  // anchor of 5000.
  EXPECT_EQ(LoginController::GetServerEstimatedTime(), 5000);

  LoginController::OnLoginResponseGetted.RemoveAll();
  for (eng::Event<>* change : changes) change->RemoveAll();
  LoginController::OnAvatarChanged.RemoveAll();
}

TEST_F(SignInTest, ARefusedSignInResetsFaceBookCallsOnFailureAndStillSetsTheAnchors) {
  // The refusal leaves this stored timestamp alone, and the server anchor is taken from it; a
  // distinctive value makes that visible at the end.
  LoginController::LoginResponse.timestamp = 4321;
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  _social->loggedIn = true;
  _server.Answer("/user/signin", ScriptedTransport::Error("Unknown login or wrong password"));
  test::Counter success, failure;
  eng::LogCapture log;
  LoginController::Login(success.Fn(), failure.Fn());
  Frames(1);
  EXPECT_EQ(failure.calls, 1);
  EXPECT_EQ(success.calls, 0);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "error: Unknown login or wrong password"));
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Unknown login")) << "a device without an account is no fault";
  EXPECT_EQ(NetworkController::StartTimeOnServer, 4321);
}

// Any refusal but that of an unknown login, and any refusal sent as an HTTP server error, is a bad reply:
// it calls nothing, so the start-up signs nobody up.
TEST_F(SignInTest, OtherRefusalsAreABadServerReplyAndCallNothing) {
  // The 503 case carries the very text of an unknown login, which shows that the status outweighs
  // the message. The last case is the reverse: status 200, but a text that is not the expected
  // one.
  const struct {
    const char* body;
    long status;
  } cases[] = {
      {R"({"status":"error","error":"Internal error"})", 500},
      {R"({"status":"error","error":"Unknown login or wrong password"})", 503},
      {R"({"status":"error","error":"login and password must be at most 256 characters"})", 400},
      {R"({"status":"error","error":"maintenance"})", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // Each pass starts from the same state. Zero here and 1 for FaceBook are the values that must
    // survive the bad reply, so anything written by it would be noticed.
    NetworkController::StartTimeOnServer = 0;
    eng::PlayerPrefs::SetInt("FaceBook", 1);
    _social->loggedIn = true;
    _server.Answer("/user/signin", ScriptedTransport::Body(c.body, 0, c.status));
    test::Counter success, failure;
    eng::LogCapture log;
    LoginController::Login(success.Fn(), failure.Fn());
    Frames(1);
    EXPECT_EQ(success.calls + failure.calls, 0);
    EXPECT_EQ(OpenDialog(), eng::Localization::Get("YesNoDialog_BadServer"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Bad server reply to /user/signin (HTTP " + std::to_string(c.status) + "): error: "));
    EXPECT_EQ(eng::PlayerPrefs::GetInt("FaceBook", -1), 1) << "a server fault keeps the social account";
    EXPECT_EQ(NetworkController::StartTimeOnServer, 0);
  }
}

TEST_F(SignInTest, ATransportFailureOpensTheDialogAndCallsNothing) {
  // Cleared first so that the last check can tell whether a failed request set the anchor.
  NetworkController::StartTimeOnServer = 0;
  _server.Answer("/user/signin", ScriptedTransport::NoResponse());
  test::Counter success, failure;
  LoginController::Login(success.Fn(), failure.Fn());
  Frames(1);
  EXPECT_EQ(success.calls + failure.calls, 0);
  EXPECT_TRUE(OpenDialog().starts_with("No connection to the server"));
  EXPECT_EQ(NetworkController::StartTimeOnServer, 0);
}

TEST_F(SignInTest, ASecondSignInReplacesTheFirstWhoseCallbacksNeverRun) {
  // The reply takes 3 frames, so after the single frame below the first sign-in is still waiting
  // when the second one starts.
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData(), 1000, 3));
  test::Counter first, second;
  // One counter serves both callbacks, so its final 0 proves that neither success nor failure was
  // reported to the first caller.
  LoginController::Login(first.Fn(), first.Fn());
  Frames(1);
  LoginController::Login(second.Fn(), second.Fn());
  Frames(5);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(_server.RequestsTo("/user/signin").size(), 2u);
}

TEST_F(SignInTest, TheTokenReachesNoLogLineAndNoJsonDump) {
  _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData()));
  // Capturing starts before Login, so the loop at the end also covers the lines that signing in
  // writes itself.
  eng::LogCapture log;
  LoginController::Login({}, {});
  Frames(1);
  ASSERT_EQ(LoginController::LoginResponse.data.token, "secret-token");
  // The dump hides the values of the token and password members while others, such as the name,
  // stay readable.
  DebugC::Json(LoginController::LoginResponse);
  DebugC::Json(LoginController::Request{"l", "p", {}, false});
  EXPECT_TRUE(log.Contains("\"token\": \"[redacted]\""));
  EXPECT_TRUE(log.Contains("\"password\": \"[redacted]\""));
  EXPECT_TRUE(log.Contains("\"name\": \"Corp\""));
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-token"), std::string::npos) << line.text;
}

TEST_F(SignInTest, SignUpSendsTheDeviceAccountAndTheFixedName) {
  // A signed-in social user and the preference are both set, yet the body below holds the device
  // account: unlike Login, Registration does not look at them.
  eng::PlayerPrefs::SetInt("FaceBook", 1);
  _social->loggedIn = true;
  _server.Answer("/user/signup", ScriptedTransport::Ok(R"({"_id":"u9","token":"t9","balance":5000})"));
  test::Counter success, got;
  RegistrationController::OnRegistrationResponseGetted.Add(got.Fn());
  RegistrationController::Registration(success.Fn(), {});
  Frames(1);
  auto sent = _server.RequestsTo("/user/signup");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"login":"device-71990","password":"device-71990_MockSigilKey","name":"New Corporation"})");
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(got.calls, 1);
  EXPECT_EQ(RegistrationController::RegistrationResponse.data._id, "u9");
  RegistrationController::OnRegistrationResponseGetted.RemoveAll();
}

}  // namespace
