// The immediate demolition and construction stop, and the store receipt handed to the server by the
// start-up component's purchase listener.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/services/my_iap_manager.h"
#include "engine/json/json_read.h"
#include "game/build_controller.h"
#include "game/purchase_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::Counter;
using test::ScriptedTransport;

// Puts the player id and token straight into the login response, so the calls carry a token
// without a login request. The recognisable token text can then be looked for in bodies and in the
// log.
class ImmediateActionsTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
  }
  eng::json::Document Body(const std::string& path, size_t index = 0) {
    auto sent = _server.RequestsTo(path);
    if (sent.size() <= index) return nullptr;
    return eng::json::Parse(sent[index].body).value_or(eng::json::Document());
  }
};

TEST_F(ImmediateActionsTest, ImmediateCallsAreUnguardedAndJudgedLikeTheOthers) {
  struct Case {
    const char* label;
    const char* path;
    std::function<void(Callback, Callback)> call;
    eng::json::Document body;
    bool raisesDestroyed;
  };
  // The id holds a slash on purpose: it must arrive as %2F, inside one path segment. The
  // demolition adds the momentum field and raises the destroyed event, while the construction stop
  // sends the token alone and raises nothing.
  const std::vector<Case> cases{
      {"demolition", "/build/b%2F1/destroy",
       [](Callback s, Callback f) { BuildController::DestroyBuildMomentum("b/1", std::move(s), std::move(f)); },
       {{"token", "secret-token"}, {"momentum", true}}, true},
      {"construction stop", "/build/b%2F1/cancel",
       [](Callback s, Callback f) { BuildController::CancelBuildingMomentum("b/1", std::move(s), std::move(f)); },
       {{"token", "secret-token"}}, false},
  };
  for (const Case& c : cases) {
    ScriptedTransport server;
    server.Answer(c.path, ScriptedTransport::Ok("{}", 1000, 2));
    int destroyed = 0;
    auto id = BuildController::OnBuildDestroyResponseGetted.Add([&] { ++destroyed; });
    Counter success, failure;
    // Two at once both reach the server: nothing guards the immediate kinds.
    c.call(success.Fn(), failure.Fn());
    // No frame runs between the two calls, so the first is still unanswered when the second goes
    // out. A guard would leave one request here instead of two.
    c.call(success.Fn(), failure.Fn());
    Frames(4);
    // The handler counts in a local variable, so it leaves before the scope ends, and before the
    // refused and offline calls below.
    BuildController::OnBuildDestroyResponseGetted.Remove(id);
    auto sent = server.RequestsTo(c.path);
    ASSERT_EQ(sent.size(), 2u) << c.label;
    EXPECT_EQ(eng::json::Parse(sent[0].body).value_or(eng::json::Document()), c.body) << c.label;
    EXPECT_EQ(success.calls, 2) << c.label;
    EXPECT_EQ(failure.calls, 0) << c.label;
    EXPECT_EQ(destroyed, c.raisesDestroyed ? 2 : 0) << c.label;

    // A refusal ends in onFailure; a network failure in the dialog and no callback.
    ScriptedTransport refusing;
    // The newly created transport takes over the calls from here on, while the counters carry on
    // from the two successes above.
    refusing.Answer(c.path, ScriptedTransport::Error("no"));
    c.call(success.Fn(), failure.Fn());
    Frames(2);
    EXPECT_EQ(failure.calls, 1) << c.label;
    ScriptedTransport offline;
    c.call(success.Fn(), failure.Fn());
    Frames(2);
    // Still two successes and one refusal, 2 + 1 = 3: the offline call added to neither counter,
    // and the open dialog is its only answer.
    EXPECT_EQ(success.calls + failure.calls, 3) << c.label;
    EXPECT_NE(OpenDialog(), "none") << c.label;
  }
}

// Both callbacks are empty here, so the call has to work without them.
TEST_F(ImmediateActionsTest, TheDemolitionLogsItsPathAndTheReply) {
  _server.Answer("/build/b1/destroy", ScriptedTransport::Ok());
  eng::LogCapture log;
  BuildController::DestroyBuildMomentum("b1", {}, {});
  Frames(2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "https://game.test/build/b1/destroy"));
  // The searched text stops before the closing brace, so it matches the start of the reply
  // whatever fields follow the status.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, R"({"status":"ok")"));
  // The token travels in the request body, so logging the path and the reply must not bring it
  // into the log.
  EXPECT_FALSE(log.Contains("secret-token"));
}

// The test never calls the purchase controller; it only raises the store's event, so a request
// shows that the start-up component was listening. The receipt is JSON itself but must reach the
// server unchanged, as one string field.
TEST_F(ImmediateActionsTest, AStorePurchaseIsHandedToTheServerAndAnsweredInTheLog) {
  const std::string receipt = R"({"Store":"LocalStore","TransactionID":"t-1","ProductId":"1st_tarvs_pack"})";
  struct Case {
    const char* label;
    ScriptedTransport::Reply reply;
    const char* logged;
    int done, failed;
  };
  const std::vector<Case> cases{
      {"accepted", ScriptedTransport::Ok(), "Purchase success", 1, 0},
      {"refused", ScriptedTransport::Error("The receipt was already used"), "Purchase failed", 0, 1},
  };
  for (const Case& c : cases) {
    ScriptedTransport server;
    server.Answer("/purchase/create", c.reply);
    Counter done, failed;
    auto doneId = PurchaseController::OnPurchaseDone.Add(done.Fn());
    auto failedId = PurchaseController::OnPurchaseFailed.Add(failed.Fn());
    eng::LogCapture log;
    // The event handlers above and the log capture are in place before this, so nothing raised or
    // logged during the purchase is missed.
    MyIAPManager::OnPurchased.Raise(receipt);
    Frames(2);
    PurchaseController::OnPurchaseDone.Remove(doneId);
    PurchaseController::OnPurchaseFailed.Remove(failedId);
    ASSERT_EQ(server.RequestsTo("/purchase/create").size(), 1u) << c.label;
    auto body = eng::json::Parse(server.RequestsTo("/purchase/create")[0].body).value_or(eng::json::Document());
    EXPECT_EQ(body, (eng::json::Document{{"token", "secret-token"}, {"receipt", receipt}})) << c.label;
    EXPECT_TRUE(log.Contains(c.logged)) << c.label;
    EXPECT_EQ(done.calls, c.done) << c.label;
    EXPECT_EQ(failed.calls, c.failed) << c.label;
  }
}

// The guard on purchases drops a second receipt and does not queue it: after the first has been
// answered there is still one request and one success in the log.
TEST_F(ImmediateActionsTest, AReceiptWhileOneIsCheckedIsDroppedAndTheListenerLeavesWithTheComponent) {
  _server.Answer("/purchase/create", ScriptedTransport::Ok("{}", 1000, 3));
  eng::LogCapture log;
  MyIAPManager::OnPurchased.Raise("first");
  MyIAPManager::OnPurchased.Raise("second");
  // Checked before any frame runs, because the second receipt is turned away at once, while the
  // first is still waiting for its reply.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Purchase is already in process..."));
  Frames(4);
  EXPECT_EQ(_server.RequestsTo("/purchase/create").size(), 1u);
  EXPECT_EQ(log.Count("Purchase success"), 1u);

  // The first purchase has ended by now, so the guard cannot be what stops the third receipt. That
  // the count stays at 1 shows that switching the object off removed the listener.
  NetworkController::Instance->gameObject()->SetActive(false);
  MyIAPManager::OnPurchased.Raise("third");
  Frames(2);
  EXPECT_EQ(_server.RequestsTo("/purchase/create").size(), 1u);
}

}  // namespace
