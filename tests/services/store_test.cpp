/*
 * Drives MyIAPManager and LocalStore through whole purchases, with the fixture's frames as the
 * clock. A purchase is begun through Buy, frames are run so that the store can finish it, and the
 * receipts gathered by the OnPurchased listener are then checked against LocalStore's pending
 * list. The settings made in SetUp decide the signing key and whether a purchase is answered
 * without a dialog. A store refuses to sell until a frame has run after it was made, so the tests
 * run one before buying.
 */
#include <gtest/gtest.h>

#include "app/templates/ui_templates.h"
#include "core/services/local_store.h"
#include "core/services/my_iap_manager.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/json/json_read.h"
#include "engine/prefs/app_data.h"
#include "engine/ui/ui_driver.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/ui_fixture.h"

namespace {

// The fields of the JSON text that OnPurchased hands over, read back so that a test can recompute
// the signature from them.
struct Receipt {
  std::string Store, TransactionID, ProductId, Signature;
  TARVOSA_RECORD(Store, TransactionID, ProductId, Signature)
};

class StoreTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterUiTemplates();
    eng::Settings::Set("store.receipt_key", "unit-key");
    // With this answer a purchase is paid without a dialog; tests that need another course change
    // or unset it before they make their store.
    eng::Settings::Set("store.answer", "pay");
    // The listener captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    _listener = MyIAPManager::OnPurchased.Add([this](const std::string& receipt) { _receipts.push_back(receipt); });
  }
  void TearDown() override {
    MyIAPManager::OnPurchased.Remove(_listener);
    eng::Settings::Unset("store.receipt_key");
    eng::Settings::Unset("store.answer");
    UiTest::TearDown();
  }
  struct Outcome {
    int successes = 0;
    int failures = 0;
  };
  // The outcome is captured by reference and must still exist whenever the store calls back.
  static void Buy(MyIAPManager& store, const std::string& id, Outcome& outcome) {
    store.BuyProductID(id, [&outcome] { ++outcome.successes; }, [&outcome] { ++outcome.failures; });
  }

  eng::TempDataDir _dataDir;
  std::vector<std::string> _receipts;
  eng::ListenerId _listener = 0;
};

TEST_F(StoreTest, RefusalsBeforeInitialisationAndForUnknownProductsCallOnlyOnFailure) {
  eng::LogCapture log;
  MyIAPManager store;
  Outcome early;
  // No frame has run since the store was made, so this purchase must be refused.
  Buy(store, "1st_tarvs_pack", early);
  EXPECT_EQ(early.failures, 1);
  EXPECT_EQ(early.successes, 0);
  EXPECT_TRUE(log.Contains("BuyProductID FAIL. Not initialized."));

  Frames(1);
  ASSERT_TRUE(store.IsInitialized());
  Outcome unknown;
  Buy(store, "2nd_build_pack", unknown);  // the building packs are "2st" and "3st"
  EXPECT_EQ(unknown.failures, 1);
  // One capture holds the messages of both attempts. The colon after BuyProductID is missing from
  // the first message, so that one cannot satisfy this check.
  EXPECT_TRUE(log.Contains("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"));
  // Leaves time for a late receipt before checking that neither refusal produced one.
  Frames(2);
  EXPECT_TRUE(_receipts.empty());
}

TEST_F(StoreTest, PaidPurchaseRaisesOnPurchasedOnceWithASignedReceiptThatStaysPendingUntilConfirmed) {
  MyIAPManager store;
  Frames(1);
  Outcome outcome;
  Buy(store, "2st_build_pack", outcome);
  EXPECT_EQ(outcome.successes, 1) << "the purchase dialog was started";
  Frames(3);
  ASSERT_EQ(_receipts.size(), 1u);
  Receipt receipt;
  ASSERT_TRUE(eng::json::Read(_receipts[0], receipt));
  EXPECT_EQ(receipt.Store, "LocalStore");
  EXPECT_EQ(receipt.ProductId, "2st_build_pack");
  // The signature covers store, transaction and product joined by bars. It is recomputed with the
  // transaction ID received, as that differs from one purchase to another.
  EXPECT_EQ(receipt.Signature, LocalStore::Sign("unit-key", "LocalStore|" + receipt.TransactionID + "|2st_build_pack"));
  ASSERT_EQ(LocalStore::PendingPurchases().size(), 1u);

  // The next start finds it still pending and hands it over again.
  MyIAPManager next;
  // No frame runs between this call and the next check, so the receipt has to arrive during the
  // call itself.
  EXPECT_TRUE(next.RedeliverPending());
  ASSERT_EQ(_receipts.size(), 2u);
  EXPECT_EQ(_receipts[1], _receipts[0]);
  next.ConfirmPurchase(_receipts[0]);
  EXPECT_TRUE(LocalStore::PendingPurchases().empty());
  EXPECT_FALSE(next.RedeliverPending());
}

TEST_F(StoreTest, CancelledPurchaseRaisesNothingAndKeepsNothing) {
  eng::Settings::Set("store.answer", "cancel");
  MyIAPManager store;
  Frames(1);
  Outcome outcome;
  Buy(store, "1st_tarvs_pack", outcome);
  Frames(3);
  // Success means only that the purchase was started; a cancelled one counts here too, and only a
  // receipt shows payment.
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_TRUE(_receipts.empty());
  EXPECT_TRUE(LocalStore::PendingPurchases().empty());
}

TEST_F(StoreTest, WithoutAnAnswerSettingThePlayerConfirmsInADialog) {
  eng::Settings::Unset("store.answer");
  MyIAPManager store;
  Frames(1);
  Outcome outcome;
  Buy(store, "1st_fence_pack", outcome);
  YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->_descTextArea->text().find("Fence colours"), std::string::npos);
  EXPECT_TRUE(_receipts.empty()) << "nothing is paid before the player agrees";
  ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->gameObject(), "YesButton")) << "Buy";
  Frames(2);
  EXPECT_EQ(_receipts.size(), 1u);
}

TEST_F(StoreTest, UnreadablePendingFileIsMovedAsideNotOverwritten) {
  // The broken text has to be in place before the purchase makes the store read its pending file.
  eng::AppData::WriteText(LocalStore::kPendingFile, "{broken");
  eng::LogCapture log;
  MyIAPManager store;
  Frames(1);
  Outcome outcome;
  Buy(store, "1st_tarvs_pack", outcome);
  Frames(2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "moved aside"));
  EXPECT_EQ(eng::AppData::ReadText(std::string(LocalStore::kPendingFile) + ".corrupt").value_or(""), "{broken");
  // The one entry is the new purchase: the damaged file neither blocks it nor adds anything to the
  // list.
  EXPECT_EQ(LocalStore::PendingPurchases().size(), 1u);
}

}  // namespace
