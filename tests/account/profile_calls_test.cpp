/*
 * Drives the account calls that edit the profile against a scripted server and checks the JSON
 * sent, the callbacks and events that follow, and the profile left behind. SetUp puts a known id,
 * token and balance into the static LoginController::LoginResponse, which supplies the player's
 * part of the request bodies. A test scripts its replies first, then makes the call, then runs
 * Frames so that the reply is handled. Failing replies are covered too, because the calls differ
 * in whether the failure callback still runs after a dialog.
 */
#include <gtest/gtest.h>

#include "core/account/login_controller.h"
#include "engine/json/json_read.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

class ProfileCallsTest : public test::AccountTest {
 protected:
  // The stored profile is static, so it is replaced as a whole before the three fields are set;
  // otherwise a name or balance from an earlier test would carry over.
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data = {};
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.balance = 100;
  }
  // Picks the request by its position among those sent to this path, counting from 0. A request
  // that was not made, or a body that does not parse, gives a null document, so the comparison
  // fails instead of reading past the end of the list.
  eng::json::Document Sent(const std::string& path, size_t index = 0) {
    auto sent = _server.RequestsTo(path);
    return sent.size() > index ? eng::json::Parse(sent[index].body).value_or(nullptr) : nullptr;
  }
};

struct NameCase {
  const char* given;
  const char* sent;
};

class NameNormalising : public ProfileCallsTest, public ::testing::WithParamInterface<NameCase> {};

// No frames are run: the body is recorded during the call itself, before the reply matters.
// Comparing the dumped text also fixes the key order, token before name.
TEST_P(NameNormalising, SendsTheNormalisedName) {
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData()));
  LoginController::ChangeName(GetParam().given, {}, {});
  EXPECT_EQ(Sent("/user/edit").dump(), std::string(R"({"token":"secret-token","name":")") + GetParam().sent + "\"}");
}

// An empty name gets the default, and a name of two characters gets three underscores appended, so
// "Al" becomes "Al___" and is not merely padded to three. The Cyrillic pair shows that characters
// are counted, not bytes: "Ян" takes four bytes in UTF-8 and would pass unchanged if bytes were
// counted.
INSTANTIATE_TEST_SUITE_P(Cases, NameNormalising,
                         ::testing::Values(NameCase{"", "New Company"}, NameCase{"Al", "Al___"}, NameCase{"Bob", "Bob"},
                                           NameCase{"Ян", "Ян___"}, NameCase{"Яна", "Яна"}));

TEST_F(ProfileCallsTest, ANameChangeReplacesTheProfileAndReports) {
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData(R"("name":"Bobs")"), 7000));
  test::Counter success, renamed;
  LoginController::OnNameChanged.Add(renamed.Fn());
  eng::LogCapture log;
  LoginController::ChangeName("Bobs", success.Fn(), {});
  Frames(1);
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(renamed.calls, 1);
  EXPECT_EQ(LoginController::LoginResponse.timestamp, 7000);
  // The clock restarts from the reply's timestamp, so the estimate reads 7000 right after the
  // reply.
  EXPECT_EQ(LoginController::GetServerEstimatedTime(), 7000);
  EXPECT_TRUE(log.Contains("Analytics event ChangeName NewName=Bobs"));
  // The event is static and its listener refers to a counter local to this test, so it must be
  // removed before the test returns. The checks above are EXPECTs, which do not return early, so
  // this line is reached even when one fails.
  LoginController::OnNameChanged.RemoveAll();
}

// A lost connection and a page that is not JSON each open a dialog, and for these two calls the
// failure callback still runs. The dialogs are not closed in between, hence the count of 2.
TEST_F(ProfileCallsTest, NameAndAvatarChangesEndInOnFailedAfterTheDialogs) {
  _server.Answer("/user/edit", ScriptedTransport::NoResponse());
  test::Counter nameFailed, avatarFailed;
  LoginController::ChangeName("Bob", {}, nameFailed.Fn());
  Frames(1);
  _server.Answer("/user/edit", ScriptedTransport::Body("<html/>"));
  LoginController::ChangeAvatar(3, {}, avatarFailed.Fn());
  Frames(1);
  EXPECT_EQ(nameFailed.calls, 1);
  EXPECT_EQ(avatarFailed.calls, 1);
  EXPECT_EQ(OpenDialogs(), 2);
}

TEST_F(ProfileCallsTest, AnAvatarChangeSendsTheLogoAndReportsIt) {
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData(R"("logo":3)")));
  test::Counter changed;
  LoginController::OnAvatarChanged.Add(changed.Fn());
  eng::LogCapture log;
  LoginController::ChangeAvatar(3, {}, {});
  Frames(1);
  EXPECT_EQ(Sent("/user/edit").dump(), R"({"token":"secret-token","logo":3})");
  EXPECT_EQ(changed.calls, 1);
  EXPECT_TRUE(log.Contains("Analytics event ChangeAvatar NewAvatar=3"));
  LoginController::OnAvatarChanged.RemoveAll();
}

// The social token is not given here, and it is sent as null rather than left out of the body.
TEST_F(ProfileCallsTest, ASocialLinkSendsTheSocialRecord) {
  _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData()));
  LoginController::AddSocials({"FaceBook", "fb-1", "fb-1", true}, {}, {});
  EXPECT_EQ(Sent("/user/edit").dump(),
            R"({"token":"secret-token","social":{"name":"FaceBook","login":"fb-1","password":"fb-1","delete":true},"socialToken":null})");
}

// The social id is that account's password: the debug line masks it.
TEST_F(ProfileCallsTest, TheSocialLinkDebugLineMasksTheSocialId) {
  struct Case {
    const char* id;
    const char* shown;
  };
  // The short id is hidden completely, while the 17-character one keeps its last two digits, "56".
  // The capture is made anew in each round, so the second check covers the whole log of that link,
  // not just the debug line.
  for (const Case& c : {Case{"fb-1", "***"}, Case{"10234567890123456", "***56"}}) {
    _server.Answer("/user/edit", ScriptedTransport::Ok(test::ProfileData()));
    eng::LogCapture log;
    LoginController::AddSocials({"FaceBook", c.id, c.id, false}, {}, {});
    Frames(1);
    EXPECT_TRUE(log.Contains(std::string("Social added: ") + c.shown + " FaceBook")) << c.id;
    EXPECT_FALSE(log.Contains(c.id)) << c.id;
  }
}

// Both claims are made before a reply arrives, so the second must not be refused as busy. The last
// argument of Ok spaces the replies: the first is in after one frame and sets 200, the second
// after two frames and sets 300.
TEST_F(ProfileCallsTest, TwoQuickRewardClaimsBothSendAndReplaceTheProfileInTurn) {
  _server.Answer("/user/claimreward", ScriptedTransport::Ok(test::ProfileData(R"("balance":200)"), 1000, 1));
  _server.Answer("/user/claimreward", ScriptedTransport::Ok(test::ProfileData(R"("balance":300)"), 1000, 2));
  test::Counter success;
  LoginController::ClaimReward("r1", success.Fn(), {});
  LoginController::ClaimReward("r2", success.Fn(), {});
  Frames(1);
  EXPECT_EQ(LoginController::GetMoney(), 200);
  Frames(1);
  EXPECT_EQ(LoginController::GetMoney(), 300);
  EXPECT_EQ(success.calls, 2);
  EXPECT_EQ(Sent("/user/claimreward", 1)["rewardId"], "r2");
}

// The reply carries no data, and the call must not add the amount itself: the balance stays 100
// rather than becoming 150.
TEST_F(ProfileCallsTest, ATopUpIsQueuedAndLeavesTheBalanceToThePush) {
  _server.Answer("/user/topup", ScriptedTransport::Body(R"({"status":"ok","timestamp":1})"));
  test::Counter success;
  LoginController::AddBalance(50, success.Fn(), {});
  Frames(2);
  EXPECT_EQ(Sent("/user/topup").dump(), R"({"token":"secret-token","userId":"u1","amount":50})");
  EXPECT_EQ(success.calls, 1);
  EXPECT_EQ(LoginController::GetMoney(), 100);
}

struct QuietCase {
  const char* name;
  ScriptedTransport::Reply reply;
  // Total over the four calls of the test, which share one counter: 4 means that each of them
  // reported its failure once.
  int failures;
};

class QuietAfterDialogs : public ProfileCallsTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietAfterDialogs, GuideClaimTopUpAndResetCallOnlyOnFailureForAnError) {
  for (const char* path : {"/user/edit", "/user/claimreward", "/user/topup", "/user/bankrupt"})
    _server.Answer(path, GetParam().reply);
  test::Counter success, failure;
  LoginController::ChangeGuide({}, success.Fn(), failure.Fn());
  LoginController::ClaimReward("r1", success.Fn(), failure.Fn());
  LoginController::AddBalance(5, success.Fn(), failure.Fn());
  LoginController::Reset(true, success.Fn(), failure.Fn());
  Frames(3);
  EXPECT_EQ(success.calls, 0);
  EXPECT_EQ(failure.calls, GetParam().failures);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietAfterDialogs,
                         ::testing::Values(QuietCase{"TransportFailure", ScriptedTransport::NoResponse(), 0},
                                           QuietCase{"HtmlPage", ScriptedTransport::Body("<html/>"), 0},
                                           QuietCase{"ErrorStatus", ScriptedTransport::Error("no"), 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileCallsTest, ASuccessfulBankruptcyResetReloadsTheSceneAfterOnSuccess) {
  _server.Answer("/user/bankrupt", ScriptedTransport::Body(R"({"status":"ok","timestamp":1})"));
  // Starts at -1, which no load count can equal, so a success callback that never ran fails the
  // check.
  int loadsAtSuccess = -1;
  LoginController::Reset(false, [&loadsAtSuccess] { loadsAtSuccess = eng::Engine::sceneLoadCount(); }, {});
  // Read after Reset returns but before a frame runs. The callback must have seen this same count,
  // and one load must follow it, which fixes the order as callback first, reload second.
  int before = eng::Engine::sceneLoadCount();
  Frames(2);
  EXPECT_EQ(loadsAtSuccess, before);
  EXPECT_EQ(eng::Engine::sceneLoadCount(), before + 1);
  EXPECT_EQ(Sent("/user/bankrupt").dump(), R"({"token":"secret-token","full":false})");
}

}  // namespace
