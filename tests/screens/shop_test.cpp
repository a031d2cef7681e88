// The shop and the building pack pop-up with their templates, the local store stand-in and the scripted game
// server's receipt check.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/account/network_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/services/analytics_services.h"
#include "core/services/my_iap_manager.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/purchase_controller.h"
#include "game/store_receipts.h"
#include "screens/main_shop_hud.h"
#include "screens/pop_up_purchase_build.h"
#include "screens/store_purchase.h"
#include "tests/screens/dialog_fixture.h"

namespace {
using eng::ui::UiDriver;

// Runs purchases from the shop and the building pack pop-up through a local store and a scripted
// server that accepts or refuses the receipt. The path is tap, store answer, receipt request,
// verdict, and only then the analytics event and the profile refresh or sign-in. The tests check
// both sides of that verdict: nothing may happen before it, and a refusal or cancellation must
// leave no event. Purchase listeners are static, so SetUp counts them and the tests compare
// against that count to find leftovers.
class ShopTest : public test::DialogTest {
 protected:
  // The store settings come first, so they are in place when the receipts are installed and the
  // purchasing unit is created. The listeners are counted last, as the baseline for
  // ExpectNoReceiptListenersLeft.
  void SetUp() override {
    DialogTest::SetUp();
    eng::Settings::Set("store.receipt_key", "unit-key");
    eng::Settings::Set("store.answer", "pay");
    StoreReceipts::InstallIfNone();
    NetworkController::PurchUnit = std::make_unique<MyIAPManager>();
    Frames(2);  // the store is initialised
    StorePurchase::ResetForTests();
    AnalyticsServices::Clear();
    _doneListeners = PurchaseController::OnPurchaseDone.Count();
    _failedListeners = PurchaseController::OnPurchaseFailed.Count();
  }
  // Drops the purchasing unit while the store settings still exist, then removes them so that no
  // later test inherits them.
  void TearDown() override {
    StorePurchase::ResetForTests();
    NetworkController::PurchUnit.reset();
    for (const char* key : {"store.receipt_key", "store.answer"}) eng::Settings::Unset(key);
    DialogTest::TearDown();
  }
  static MainShopHUD* OpenShop() {
    MainLayerController::ShowWindow(MainShopHUD::kWindowName);
    Frames(30);
    return MainShopHUD::Instance.get();
  }
  // Init runs in the callback, where Instance is already the new pop-up. The strings are captured
  // by value, so the callback does not depend on the caller's temporaries.
  static PopUpPurchaseBuild* OpenPack(const std::string& productId, const std::string& cost) {
    PopUpLayerController::ShowWindow(PopUpPurchaseBuild::kWindowName, [productId, cost](AbstractWindow*) {
      PopUpPurchaseBuild::Instance->Init(productId, cost);
    });
    Frames(60);
    return PopUpPurchaseBuild::Instance.get();
  }
  // Counts events with exactly this name since the last Clear, as an int to compare with the
  // tables' int columns.
  static int Sent(const std::string& name) {
    const auto& events = AnalyticsServices::Primary();
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const PrimaryEvent& e) { return e.name == name; }));
  }
  // The analytics listener joins after SetUp has counted, so one more than the baseline is right.
  // A pop-up or purchase that failed to remove its own listener would make it two.
  void ExpectNoReceiptListenersLeft() {
    EXPECT_EQ(PurchaseController::OnPurchaseDone.Count(), _doneListeners + 1) << "only the analytics listener";
    EXPECT_EQ(PurchaseController::OnPurchaseFailed.Count(), _failedListeners + 1);
  }

  size_t _doneListeners = 0, _failedListeners = 0;
};

TEST_F(ShopTest, ColourPacksFollowTheProfilesAssetsWhileShown) {
  struct Case {
    bool fence, suit;
  };
  // All four combinations are tried, so a pack that followed the other pack's flag would be
  // caught.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << c.fence << c.suit);
    LoginController::LoginResponse.data.assets = {c.fence, c.suit};
    MainShopHUD* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // A pack is offered only while its colour is not owned, hence the negation.
    EXPECT_EQ(shop->_fencePackGO->activeSelf(), !c.fence);
    EXPECT_EQ(shop->_suitPackGO->activeSelf(), !c.suit);
    EXPECT_TRUE(shop->_adsRoot->activeSelf());
    shop->Hide();
    Frames(30);
  }
  // Live: a pushed profile with the suit colour hides its pack.
  LoginController::LoginResponse.data.assets = {false, false};
  MainShopHUD* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // Works on a copy with one flag changed and hands it to the setter, since writing to the stored
  // profile directly would not go through the push.
  LoginController::Response::Data pushed = LoginController::LoginResponse.data;
  pushed.assets.dwellersColor = true;
  LoginController::SetLoginResponseDataTokenProtect(pushed);
  // No frames run after the push, so the open shop has to update its packs within the setter call.
  EXPECT_TRUE(shop->_fencePackGO->activeSelf());
  EXPECT_FALSE(shop->_suitPackGO->activeSelf());
}

TEST_F(ShopTest, PackPopUpShowsThePacksPictureAndPrice) {
  struct Case {
    const char* productId;
    const char* price;
    int icon;  // -1: the icons stay as they were
  };
  // The three known packs map to icons 0, 1 and 2. The unknown id has an empty price text and no
  // icon.
  for (const Case c : {Case{"1st_build_pack", "2.99 €", 0}, Case{"2st_build_pack", "3.99 €", 1},
                       Case{"3st_build_pack", "4.99 €", 2}, Case{"9th_build_pack", "", -1}}) {
    SCOPED_TRACE(c.productId);
    EXPECT_EQ(MainShopHUD::PackPriceText(c.productId), c.price);
    MainShopHUD* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->PurchaseBuild(c.productId);
    Frames(60);
    PopUpPurchaseBuild* popUp = PopUpPurchaseBuild::Instance.get();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->_price->text(), c.price);
    // With -1 no index matches, so a newly opened pop-up must show none of the three icons.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(popUp->_icons[i]->activeSelf(), i == c.icon) << i;
    popUp->Hide();
    Frames(60);
  }
  // An unknown id leaves the picture of the pack shown before.
  PopUpPurchaseBuild* popUp = OpenPack("2st_build_pack", "3.99 €");
  ASSERT_NE(popUp, nullptr);
  // Fills the open pop-up a second time: the price is overwritten with the empty text, while icon
  // 1 from the earlier Init stays.
  popUp->Init("unknown", "");
  EXPECT_EQ(popUp->_price->text(), "");
  EXPECT_TRUE(popUp->_icons[1]->activeSelf());
  EXPECT_FALSE(popUp->_icons[0]->activeSelf());
}

TEST_F(ShopTest, PurchaseEventsComeOnlyForAnAcceptedReceipt) {
  struct Case {
    const char* name;
    const char* productId;
    const char* storeAnswer;
    bool accepted;  // the server's verdict on the receipt
    int receipts;
    int events;
    int refreshes;
  };
  // An accepted receipt gives one request, one event and one refresh. A refused one stops after
  // the request. A cancelled purchase and an unknown product never reach the server, although its
  // scripted verdict would be positive.
  for (const Case c : {Case{"accepted", "1st_fence_pack", "pay", true, 1, 1, 1}, Case{"refused", "1st_suit_pack", "pay", false, 1, 0, 0},
                       Case{"cancelled in the store", "2nd_tarvs_pack", "cancel", true, 0, 0, 0},
                       Case{"not started", "no_such_pack", "pay", true, 0, 0, 0}}) {
    SCOPED_TRACE(c.name);
    AnalyticsServices::Clear();
    eng::Settings::Set("store.answer", c.storeAnswer);
    _server.Answer("/purchase/create", c.accepted ? test::ScriptedTransport::Ok("{}") : test::ScriptedTransport::Error("The receipt signature is not valid"));
    _server.Answer("/user/edit", test::ScriptedTransport::Ok(test::Profile(R"("assets":{"fencingColor":true,"dwellersColor":false})")));
    // Recorded requests add up over the cases, so each case checks the difference from these
    // counts.
    const size_t receiptsBefore = _server.RequestsTo("/purchase/create").size();
    const size_t editsBefore = _server.RequestsTo("/user/edit").size();
    int raised = 0;
    // The listener holds a reference to this case's local counter, so it must be removed before
    // the loop body ends.
    MainShopHUD::OnPurchaseDone.Add([&] { ++raised; });
    MainShopHUD* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->Purchase(c.productId);
    // No frame has run since the purchase began, so an event here would have been sent without
    // waiting for the server.
    EXPECT_EQ(Sent(std::string("PurchaseDone_") + c.productId), 0) << "nothing before the verdict";
    Frames(10);
    EXPECT_EQ(_server.RequestsTo("/purchase/create").size() - receiptsBefore, static_cast<size_t>(c.receipts));
    EXPECT_EQ(Sent(std::string("PurchaseDone_") + c.productId), c.events);
    EXPECT_EQ(_server.RequestsTo("/user/edit").size() - editsBefore, static_cast<size_t>(c.refreshes));
    EXPECT_EQ(raised, c.refreshes);
    // The refresh uses the profile edit request, so this makes sure it is not counted as a change
    // of name.
    EXPECT_EQ(Sent("ChangeName"), 0) << "the refresh renames nobody";
    // Only cases that sent a receipt are checked for an ended wait.
    if (c.receipts) {
      EXPECT_EQ(StorePurchase::Waiting(c.productId), 0) << "the verdict ends the wait";
    }
    MainShopHUD::OnPurchaseDone.RemoveAll();
    shop->Hide();
    Frames(30);
  }
  const auto edits = _server.RequestsTo("/user/edit");
  ASSERT_FALSE(edits.empty());
  EXPECT_EQ(edits.back().body.find("\"name\""), std::string::npos) << "the refresh sends no name";
  ExpectNoReceiptListenersLeft();
}

TEST_F(ShopTest, PackPopUpOpensTheBuildingStoreOnlyAfterItsReceiptIsAccepted) {
  _server.Answer("/purchase/create", test::ScriptedTransport::Ok("{}", 1000, 3));
  // The pack's building arrives with the profile of this sign-in reply, which the pop-up requests
  // after the verdict.
  _server.Answer("/user/signin", test::ScriptedTransport::Ok(test::Profile(R"("builds":[{"_id":"b","typeId":"t","count":1,"id":"t"}])")));
  PopUpPurchaseBuild* popUp = OpenPack("2st_build_pack", "3.99 €");
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(UiDriver::Click(popUp->_buyButton->gameObject()));
  EXPECT_EQ(Sent("PurchaseDone_2st_build_pack"), 0) << "not at the tap";
  // Two frames are too few for the verdict scripted above. The 60 frames further down leave time
  // for the verdict, the sign-in and the change of window.
  Frames(2);
  EXPECT_TRUE(PopUpPurchaseBuild::Instance) << "open until the verdict";
  Frames(60);
  EXPECT_EQ(Sent("PurchaseDone_2st_build_pack"), 1);
  EXPECT_EQ(_server.RequestsTo("/user/signin").size(), 1u);
  EXPECT_FALSE(PopUpPurchaseBuild::Instance);
  EXPECT_TRUE(AbstractWindow::ContainsName("BuildingHUD"));
  ExpectNoReceiptListenersLeft();
}

TEST_F(ShopTest, ARefusedReceiptLeavesThePackPopUpOpen) {
  _server.Answer("/purchase/create", test::ScriptedTransport::Error("The receipt was already used"));
  PopUpPurchaseBuild* popUp = OpenPack("3st_build_pack", "4.99 €");
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(UiDriver::Click(popUp->_buyButton->gameObject()));
  Frames(30);
  EXPECT_TRUE(PopUpPurchaseBuild::Instance);
  EXPECT_EQ(Sent("PurchaseDone_3st_build_pack"), 0);
  // A refusal must not trigger the sign-in that follows an accepted pack.
  EXPECT_TRUE(_server.RequestsTo("/user/signin").empty());
  ExpectNoReceiptListenersLeft();
}

TEST_F(ShopTest, APackPopUpClosedBeforeTheVerdictIsLeftAloneAndThePurchaseStillGoesThrough) {
  _server.Answer("/purchase/create", test::ScriptedTransport::Ok("{}", 1000, 20));
  PopUpPurchaseBuild* popUp = OpenPack("1st_build_pack", "2.99 €");
  ASSERT_NE(popUp, nullptr);
  ASSERT_TRUE(UiDriver::Click(popUp->_buyButton->gameObject()));
  Frames(2);
  // Guards the premise of the test: if the reply had already come, closing the pop-up would no
  // longer be closing it before the verdict.
  ASSERT_EQ(_server.InFlight(), 1) << "the receipt is at the server";
  popUp->Hide();
  Frames(60);  // hidden and destroyed
  ASSERT_FALSE(IsOpen<PopUpPurchaseBuild>());
  // Closing must take the pop-up's own listeners away and leave the analytics one, which still has
  // to report the purchase.
  ExpectNoReceiptListenersLeft();
  Frames(30);  // the verdict comes
  EXPECT_EQ(_server.RequestsTo("/purchase/create").size(), 1u);
  // The unit is checked first, then the store's list: an accepted purchase must not stay pending
  // even though its pop-up is gone.
  EXPECT_TRUE(NetworkController::PurchUnit && LocalStore::PendingPurchases().empty()) << "the store forgot the accepted purchase";
  // The sign-in and the building store belong to the pop-up, so neither may follow once it is
  // closed. The event below is still sent.
  EXPECT_TRUE(_server.RequestsTo("/user/signin").empty());
  EXPECT_FALSE(AbstractWindow::ContainsName("BuildingHUD"));
  EXPECT_EQ(Sent("PurchaseDone_1st_build_pack"), 1);
}

}  // namespace
