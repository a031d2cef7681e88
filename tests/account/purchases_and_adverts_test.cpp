/*
 * Runs the advert and purchase calls against a scripted server and checks their callbacks, events,
 * request bodies and the refusal of a second call while one is under way. The two advert calls are
 * busy independently of each other, and a call becomes free again once its reply has been judged,
 * whatever the outcome. Analytics events are recorded in static storage, so they are cleared
 * before each test and again for each row of the advert table.
 */
#include <gtest/gtest.h>

#include "core/services/analytics_services.h"
#include "core/services/local_store.h"
#include "game/ads_controller.h"
#include "game/purchase_controller.h"
#include "tests/account/account_fixture.h"

namespace {

using test::ScriptedTransport;

class PurchasesAndAdvertsTest : public test::AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    AnalyticsServices::Clear();
  }
  void TearDown() override {
    PurchaseController::OnPurchaseDone.RemoveAll();
    PurchaseController::OnPurchaseFailed.RemoveAll();
    AccountTest::TearDown();
  }
  // The name is tested first because back() needs at least one parameter, which events of other
  // names may not have. The type is wrapped in the variant so that it equals a string parameter
  // with the same text and never a number.
  static size_t AdsShowStarts(const std::string& type) {
    size_t count = 0;
    for (const auto& event : AnalyticsServices::Primary())
      if (event.name == "AdsShowStart" && event.parameters.back().value == std::variant<std::string, int64_t, double>(type)) ++count;
    return count;
  }
};

TEST_F(PurchasesAndAdvertsTest, AdvertRepliesAsATable) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    int successes, failures;
    const char* dialog;
    size_t events;
  };
  // An error status ends in the failure callback without a dialog, while a reply that is not JSON
  // opens a dialog and runs neither callback. An event is expected in the successful row alone.
  const Case cases[] = {
      {"error", ScriptedTransport::Error("Unknown advert type"), 0, 1, "none", 0},
      {"ok with the reply's name", ScriptedTransport::Ok(R"({"_id":"v1","name":"buildfaster30","amount":0})"), 1, 0, "none", 1},
      {"not JSON", ScriptedTransport::Body("<html>"), 0, 0, "bad server", 0},
  };
  for (const auto& c : cases) {
    // A fresh transport for each row keeps the requests of earlier rows out of the count below.
    test::ScriptedTransport server;
    server.Answer("/ads/startview", c.reply);
    AnalyticsServices::Clear();
    int successes = 0, failures = 0;
    std::string viewId;
    AdsController::ShowAdsForFastBuilding(
        "b1", [&](const AdsController::Response& r) { ++successes, viewId = r.data._id; }, [&] { ++failures; });
    Frames(3);
    EXPECT_EQ(successes, c.successes) << c.name;
    EXPECT_EQ(failures, c.failures) << c.name;
    // Compares only whether a dialog is open; the text in the table is a label and is not matched.
    EXPECT_EQ(OpenDialog() != "none", std::string(c.dialog) != "none") << c.name;
    EXPECT_EQ(AdsShowStarts("buildfaster30"), c.events) << c.name << ": the reply's name, not the requested one";
    if (c.successes) {
      EXPECT_EQ(viewId, "v1");
    }
    auto sent = server.RequestsTo("/ads/startview");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find(R"("name":"buildfaster30","buildId":"b1")"), std::string::npos) << sent[0].body;
    // Dialogs left open would make the next row see one that it did not cause.
    for (auto* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>()) dialog->Hide();
    // Every outcome frees the slot: the next speed-up view starts.
    AdsController::ShowAdsForFastBuilding("b1", nullptr, [&] { ++failures; });
    // Checked before a frame runs, because a busy call reports its failure at once; an unchanged
    // count means that the slot was free. The frames after it let this view end while the counter
    // it refers to still exists.
    EXPECT_EQ(failures, c.failures) << c.name;
    Frames(3);
  }
}

TEST_F(PurchasesAndAdvertsTest, TheTwoAdvertCallsRunTogetherButEachOnlyOnce) {
  // The late reply keeps both calls under way while the repeats are made, and it answers both
  // requests.
  _server.Answer("/ads/startview", ScriptedTransport::Ok(R"({"_id":"v","name":"fixed"})", 1000, 5));
  eng::LogCapture log;
  int successes = 0, failures = 0;
  auto ok = [&](const AdsController::Response&) { ++successes; };
  AdsController::ShowAds("fixed", ok, [&] { ++failures; });
  AdsController::ShowAdsForFastBuilding("b1", ok, [&] { ++failures; });
  AdsController::ShowAds("fixed", ok, [&] { ++failures; });
  AdsController::ShowAdsForFastBuilding("b1", ok, [&] { ++failures; });
  // Both repeats fail inside the call itself, before any frame, and the request count at the end
  // shows that they sent nothing.
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Ads is already in process..."));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Ads for fastbuilding is already in process..."));
  Frames(8);
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(_server.RequestsTo("/ads/startview").size(), 2u);
}

TEST_F(PurchasesAndAdvertsTest, ReceiptCheckOrderAndTheBusyCall) {
  // One list takes both the callbacks and the events, so it shows their order: the caller's
  // callback runs before the event.
  std::vector<std::string> order;
  PurchaseController::OnPurchaseDone.Add([&](const std::string& id) { order.push_back("done " + id); });
  PurchaseController::OnPurchaseFailed.Add([&](const std::string& id) { order.push_back("failed " + id); });
  // The delay keeps the first purchase under way when the second is tried.
  _server.Answer("/purchase/create", ScriptedTransport::Ok("{}", 1000, 3));
  _server.Answer("/purchase/create", ScriptedTransport::Error("The receipt was already used"));
  eng::LogCapture log;
  PurchaseController::Purchase(R"({"Store":"LocalStore","ProductId":"1st_fence_pack"})", [&] { order.push_back("success"); }, [&] { order.push_back("failure"); });
  // Refused as busy: it writes the error line but runs neither callback, so no "second" entry may
  // appear in the list.
  PurchaseController::Purchase("second", [&] { order.push_back("second success"); }, [&] { order.push_back("second failure"); });
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Purchase is already in process..."));
  Frames(6);
  PurchaseController::Purchase(R"({"ProductId":"2st_build_pack"})", [&] { order.push_back("success"); }, [&] { order.push_back("failure"); });
  Frames(3);
  // The ids come from the ProductId inside each receipt, since neither reply contains one.
  EXPECT_EQ(order, (std::vector<std::string>{"success", "done 1st_fence_pack", "failure", "failed 2st_build_pack"}));
  auto sent = _server.RequestsTo("/purchase/create");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[0].body.find(R"("receipt":"{\"Store\":\"LocalStore\",\"ProductId\":\"1st_fence_pack\"}")"), std::string::npos) << "the receipt as text";
}

}  // namespace
