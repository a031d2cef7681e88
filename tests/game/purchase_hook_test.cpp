// The store receipt handed to the server by the start-up component's purchase listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/my_iap_manager.h"
#include "engine/json/json_read.h"
#include "game/purchase_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::Counter;
using test::ScriptedTransport;

// Signs in a player before each test by writing the static login response directly; the purchase
// request takes its token from there, which the body check relies on.
class PurchaseHookTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
  }
};

TEST_F(PurchaseHookTest, AStorePurchaseIsHandedToTheServerAndAnsweredInTheLog) {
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
    // A transport per case starts with an empty request list, so the count of exactly one request
    // cannot include the case before.
    ScriptedTransport server;
    server.Answer("/purchase/create", c.reply);
    Counter done, failed;
    auto doneId = PurchaseController::OnPurchaseDone.Add(done.Fn());
    auto failedId = PurchaseController::OnPurchaseFailed.Add(failed.Fn());
    eng::LogCapture log;
    MyIAPManager::OnPurchased.Raise(receipt);
    // Raising the event starts the request; the reply and the counters' calls arrive while frames
    // run.
    Frames(2);
    // The listeners go before the first ASSERT, which returns on failure and would leave static
    // events holding counters that no longer exist.
    PurchaseController::OnPurchaseDone.Remove(doneId);
    PurchaseController::OnPurchaseFailed.Remove(failedId);
    ASSERT_EQ(server.RequestsTo("/purchase/create").size(), 1u) << c.label;
    auto body = eng::json::Parse(server.RequestsTo("/purchase/create")[0].body).value_or(eng::json::Document());
    // The receipt travels as one JSON string with its quotes escaped, not as a nested object.
    EXPECT_EQ(body, (eng::json::Document{{"token", "secret-token"}, {"receipt", receipt}})) << c.label;
    EXPECT_TRUE(log.Contains(c.logged)) << c.label;
    EXPECT_EQ(done.calls, c.done) << c.label;
    EXPECT_EQ(failed.calls, c.failed) << c.label;
  }
}

TEST_F(PurchaseHookTest, AReceiptWhileOneIsCheckedIsDroppedAndTheListenerLeavesWithTheComponent) {
  _server.Answer("/purchase/create", ScriptedTransport::Ok("{}", 1000, 3));
  eng::LogCapture log;
  MyIAPManager::OnPurchased.Raise("first");
  // No frame has run since "first", so "second" meets an unanswered purchase. It is not queued
  // either: one request and one success remain after four frames.
  MyIAPManager::OnPurchased.Raise("second");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Purchase is already in process..."));
  Frames(4);
  EXPECT_EQ(_server.RequestsTo("/purchase/create").size(), 1u);
  EXPECT_EQ(log.Count("Purchase success"), 1u);

  // The first purchase has finished by now, so the missing request for "third" comes from the
  // deactivated component and not from the busy check.
  NetworkController::Instance->gameObject()->SetActive(false);
  MyIAPManager::OnPurchased.Raise("third");
  Frames(2);
  EXPECT_EQ(_server.RequestsTo("/purchase/create").size(), 1u);
}

}  // namespace
