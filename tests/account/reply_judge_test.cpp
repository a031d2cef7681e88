/*
 * Checks how RequestController::Judge turns an answered request into a verdict, and what it does
 * on the way: open a dialog, write to the log and fill the response record. The Judge helper
 * scripts a reply, posts to a made-up path and judges the result, all in one step. The last group
 * goes through SettingsController::GetSettings instead, to show which callback follows from each
 * kind of reply and that the call is free again afterwards.
 */
#include <gtest/gtest.h>

#include "core/account/settings_controller.h"
#include "core/net/request_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;
using Verdict = RequestController::Verdict;

class ReplyJudgeTest : public test::AccountTest {
 protected:
  // Runs no frames: a reply scripted without a delay is complete once Send returns, so it can be
  // judged immediately. The record is passed by reference, so the caller can inspect what was
  // filled in.
  template <class T>
  Verdict Judge(ScriptedTransport::Reply reply, T& response) {
    _server.Answer("/x", std::move(reply));
    auto request = NetworkController::GetPostRequest("https://game.test/x", RequestController::TokenRequest{});
    request->Send();
    return RequestController::Judge(*request, response);
  }
};

struct JudgeCase {
  const char* name;
  ScriptedTransport::Reply reply;
  Verdict verdict;
  const char* dialog;    // description start of the dialog that opens, or "none"
  const char* errorLog;  // error line written, or ""
};

class ReplyJudgeOrder : public ReplyJudgeTest, public ::testing::WithParamInterface<JudgeCase> {};

TEST_P(ReplyJudgeOrder, JudgesInItsFixedOrder) {
  const JudgeCase& c = GetParam();
  eng::LogCapture log;
  Status::SimpleStatus response;
  EXPECT_EQ(Judge(c.reply, response), c.verdict);
  // Matches only the beginning, because details such as the transport error can follow the
  // description.
  EXPECT_TRUE(OpenDialog().starts_with(c.dialog)) << OpenDialog();
  // An empty text skips the check; it does not demand that the log is free of errors.
  if (*c.errorLog) {
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.errorLog));
  }
}

// The rows follow the order of judging: the connection first, then whether the body is a JSON
// object, then the status. "[1,2]" is valid JSON but still counts as a bad answer. A missing
// status passes, as does missing data, so it takes an actual error status to reach Failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyJudgeOrder,
    ::testing::Values(
        JudgeCase{"TransportFailure", ScriptedTransport::NoResponse("Connection refused"), Verdict::NoConnection,
                  "No connection to the server", ""},
        JudgeCase{"HtmlPage", ScriptedTransport::Body("<html><body>502 Bad Gateway</body></html>"), Verdict::BadServer,
                  "The server sent an unexpected answer", ""},
        JudgeCase{"JsonThatIsNoObject", ScriptedTransport::Body("[1,2]"), Verdict::BadServer,
                  "The server sent an unexpected answer", ""},
        JudgeCase{"ErrorStatus", ScriptedTransport::Error("Unknown login"), Verdict::Failed, "none",
                  "error: Unknown login"},
        JudgeCase{"OkWithoutData", ScriptedTransport::Body(R"({"status":"ok","timestamp":5})"), Verdict::Success, "none",
                  ""},
        JudgeCase{"NoStatusAtAll", ScriptedTransport::Body(R"({"timestamp":5})"), Verdict::Success, "none", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReplyJudgeTest, NoInternetDialogCarriesTheTransportError) {
  Status::SimpleStatus response;
  Judge(ScriptedTransport::NoResponse("Could not resolve host"), response);
  EXPECT_NE(OpenDialog().find("Could not resolve host"), std::string::npos);
}

TEST_F(ReplyJudgeTest, SuccessWithoutDataLeavesTheDataFieldsEmpty) {
  SettingsController::GetSettingsResponse response;
  // Set beforehand so that the 0 expected below proves that the old value is cleared, not just
  // that nothing was read into it.
  response.data.version = 3;
  EXPECT_EQ(Judge(ScriptedTransport::Body(R"({"status":"ok","timestamp":"77"})"), response), Verdict::Success);
  EXPECT_EQ(response.status, "ok");
  EXPECT_EQ(response.timestamp, "77");
  EXPECT_EQ(response.data.version, 0);
  EXPECT_TRUE(response.data.LevelSettings.empty());
}

// A passing status is a success: each field of the wrong type keeps its default and is logged with its path.
TEST_F(ReplyJudgeTest, FieldsOfTheWrongTypeKeepTheirDefaultsAndAreLoggedWithTheirPaths) {
  eng::LogCapture log;
  SettingsController::GetSettingsResponse response;
  // One good field and two bad ones, one of them nested. The good one must still be read, so a bad
  // field does not stop the rest. The logged paths start at the root of the reply, which is why
  // they begin with "data.".
  Verdict verdict = Judge(
      ScriptedTransport::Ok(R"({"version":9,"LevelSettings":[1,2],"defaultRegionParams":{"usersLimit":"many"}})"), response);
  EXPECT_EQ(verdict, Verdict::Success);
  EXPECT_EQ(response.data.version, 9);
  EXPECT_TRUE(response.data.LevelSettings.empty());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "https://game.test/x kept a default: data.LevelSettings: expected an object"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "data.defaultRegionParams.usersLimit: expected an integer"));
  // Kept defaults are warnings only; an error line for this address would mean that the reply was
  // treated as failed.
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "game.test/x"));
  EXPECT_EQ(OpenDialog(), "none");
}

// This form takes no response record and reduces the verdict to a bool, so an error status gives
// false.
TEST_F(ReplyJudgeTest, SuccessRequestIsTrueOnlyForSuccess) {
  _server.Answer("/x", ScriptedTransport::Error("no"));
  auto request = NetworkController::GetPostRequest("https://game.test/x", RequestController::TokenRequest{});
  request->Send();
  EXPECT_FALSE(RequestController::SuccessRequest(*request));
}

TEST_F(ReplyJudgeTest, RequestsArePostsOfTheRecordAsJson) {
  // Token() reads the stored profile, so the token has to be in place before the request is built.
  LoginController::LoginResponse.data.token = "t-1";
  auto request =
      NetworkController::GetPostRequest("https://game.test/x", RequestController::TokenRequest{RequestController::Token()});
  request->Send();
  // A record with its field unset: the name must be sent as null, not dropped from the body.
  auto unset = NetworkController::GetPostRequest("https://game.test/y", SettingsController::Request{});
  unset->Send();
  // An ASSERT, because the lines below index into the list and must not run when a request is
  // missing.
  ASSERT_EQ(_server.Requests().size(), 2u);
  const auto& sent = _server.Requests()[0];
  EXPECT_EQ(sent.method, ServerRequest::Method::Post);
  EXPECT_EQ(sent.body, R"({"token":"t-1"})");
  ASSERT_EQ(sent.headers.size(), 1u);
  EXPECT_EQ(sent.headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
  EXPECT_EQ(_server.Requests()[1].body, R"({"name":null})");
}

// Which callback a call runs on each verdict: settings, like most calls, runs none after the dialogs.
struct CallbackCase {
  const char* name;
  ScriptedTransport::Reply reply;
  int successes;
  int failures;
};

class SettingsCallbacks : public test::AccountTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(SettingsCallbacks, RunTheCallbackOfTheVerdict) {
  const CallbackCase& c = GetParam();
  _server.Answer("/settings/list", c.reply);
  test::Counter success, failure;
  SettingsController::GetSettings(success.Fn(), failure.Fn());
  Frames(2);
  EXPECT_EQ(success.calls, c.successes);
  EXPECT_EQ(failure.calls, c.failures);
  // Every way ends the call: a second one is not busy.
  eng::LogCapture log;
  SettingsController::GetSettings({}, {});
  EXPECT_FALSE(log.Contains("Settings getting is already in process..."));
}

// WrongShape and UnreadableVersion both hold a field of the wrong type, with different results. A
// bad fee keeps its default and the call still succeeds, but without a readable version neither
// callback runs. Of the failing replies, only the error status reaches the failure callback; the
// two that open a dialog run none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsCallbacks,
    ::testing::Values(CallbackCase{"TransportFailure", ScriptedTransport::NoResponse(), 0, 0},
                      CallbackCase{"HtmlPage", ScriptedTransport::Body("<html></html>"), 0, 0},
                      CallbackCase{"ErrorStatus", ScriptedTransport::Error("down"), 0, 1},
                      CallbackCase{"WrongShape", ScriptedTransport::Ok(R"({"version":8,"perkSellFeePercent":"nine"})"), 1, 0},
                      CallbackCase{"UnreadableVersion", ScriptedTransport::Ok(R"({"version":"nine"})"), 0, 0},
                      CallbackCase{"Success", ScriptedTransport::Ok(R"({"version":8})"), 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
