// The perk trade pop-ups: the purchase quantity within stock, need and money, the buy button without a chosen
// offer, a partial purchase that stays open and a full one that closes the trading screens; the sale prices
// and the sale itself; the alliance's speed test, value per day and confirmation.
#include <gtest/gtest.h>

#include "core/services/analytics_services.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "engine/text/localization.h"
#include "engine/ui/slider.h"
#include "hud/buy_products_unit.h"
#include "hud/main_perking_hud.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/pop_up_perk_purchase_dialog.h"
#include "hud/pop_up_perk_sell_dialog.h"
#include "hud/pop_up_purchase_success.h"
#include "hud/second_perking_ui.h"
#include "tests/hud/building_screens_fixture.h"

namespace {

// The three trade requests of building m1 succeed unless a test says otherwise. The offers are not
// scripted here, because each purchase test needs its own sellers, and it has to script them
// before the dialog asks for them.
class TradeDialogsTest : public test::BuildingScreensTest {
 protected:
  void SetUp() override {
    BuildingScreensTest::SetUp();
    _server.Answer("/build/m1/perkbuy", test::ScriptedTransport::Ok());
    _server.Answer("/build/m1/perksell", test::ScriptedTransport::Ok());
    _server.Answer("/build/m1/perkconnection", test::ScriptedTransport::Ok());
  }
  // Each id becomes one offer of player B whose perk id is the building id plus "_p", so "s1"
  // offers "s1_p". An offer carries no stock or price: the dialog takes those from the building's
  // own record, and an id without a record gets no row.
  static test::ScriptedTransport::Reply Offers(const std::vector<std::string>& buildIds) {
    std::string list;
    for (const std::string& id : buildIds)
      list += std::string(list.empty() ? "" : ",") + R"({"buildId":")" + id + R"(","owner":"B","_id":")" + id + R"(_p","speed":1})";
    return test::ScriptedTransport::Ok(R"({"connections":[)" + list + "]}");
  }
  // The player's kiosk m1 needing `needed` malt of which `bought` are in, and a rival's kiosk s1 with stock.
  Build Stage(int needed, int bought, int stock, int64_t money) {
    // The money goes straight into the profile, where the dialog compares it with the cost of the
    // chosen quantity.
    LoginController::LoginResponse.data.balance = money;
    Build buyer = Record("m1", "A", 0);
    buyer.perksProduce.negative[0].opponentPerkCount = needed;
    buyer.perksProduce.negative[0].opponentPerkCountBought = bought;
    BuildsController::UpdateBuild(buyer);
    Build seller = Record("s1", "B", 0);
    seller.perksProduce.positive[0].producedCount = stock;
    // A price of 10 keeps the sums easy to follow: five units cost 50.
    seller.perksProduce.positive[0].price = 10;
    BuildsController::UpdateBuild(seller);
    // The buyer is selected after both records are stored, so the selection finds the building as
    // staged.
    Select("m1");
    // The caller gets its own copy of the buyer, so it can change the bought count and push the
    // record again as the server would.
    return buyer;
  }
  // Init runs in the callback because Instance is set once the window has been created. The 30
  // frames cover both the opening and the reply with the offers, so the sliders and rows are
  // filled on return.
  static PopUpPerkPurchaseDialog* OpenPurchase() {
    PopUpLayerController::ShowWindow(PopUpPerkPurchaseDialog::kWindowName, [] {
      PopUpPerkPurchaseDialog::Instance->Init("m1_n", true, {});
    });
    Frames(30);
    return PopUpPerkPurchaseDialog::Instance.get();
  }
  static bool Usable(eng::ui::Button* button) { return button->interactable(); }
};

// The maximum is the smaller of need and stock: need 5 with stock 12 gives 5, and need 5 with
// stock 3 gives 3. Money does not lower it. With 30 in hand and a cost of 50 the slider still
// reaches 5, but the buy button goes off and the hint about the money appears.
TEST_F(TradeDialogsTest, TheQuantityRunsFromOneToTheSmallerOfStockAndNeedWhileTheMoneyLasts) {
  struct Case {
    int needed, stock;
    int64_t money;
    float max;
    bool affordable;
  };
  for (const Case& c : {Case{5, 12, 1000, 5, true}, Case{5, 3, 1000, 3, true}, Case{5, 12, 9, 5, false},
                        Case{5, 12, 30, 5, false}, Case{5, 12, 50, 5, true}}) {
    Stage(c.needed, 0, c.stock, c.money);
    _server.Answer("/build/connections", Offers({"s1"}));
    PopUpPerkPurchaseDialog* dialog = OpenPurchase();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FLOAT_EQ(dialog->_slider->minValue(), 1);
    EXPECT_FLOAT_EQ(dialog->_slider->maxValue(), c.max) << c.stock;
    EXPECT_FLOAT_EQ(dialog->_slider->value(), c.max) << "the panel opens it at the maximum";
    EXPECT_EQ(Usable(dialog->GetBuyButton()), c.affordable) << c.money;
    EXPECT_EQ(dialog->_notEnoughMoneyGroup->activeSelf(), !c.affordable) << c.money;
    EXPECT_EQ(dialog->_costText->text(), "Buy for " + std::to_string(static_cast<int>(c.max) * 10) + "<sprite=4>");
    // The slider opens at its maximum, so there is nothing to add and just the button for less
    // works.
    EXPECT_FALSE(Usable(dialog->_moreButton.get()));
    EXPECT_TRUE(Usable(dialog->_lessButton.get()));
    // The dialog is hidden and given time to go, so that the next case opens a new one with its
    // own stock and money.
    dialog->Hide();
    Frames(30);
  }
}

// The selected offer is static and shared between dialogs, so it can vanish while this one is
// open. The dialog must then switch its button off and must not send an order without a seller.
TEST_F(TradeDialogsTest, WithoutAChosenOfferTheBuyButtonIsOffAndSendsNothing) {
  Stage(5, 0, 12, 1000);
  _server.Answer("/build/connections", Offers({"s1"}));
  PopUpPerkPurchaseDialog* dialog = OpenPurchase();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(BuyProductsUnit::SelectedUnit);
  BuyProductsUnit::SelectedUnit = {};  // cleared elsewhere, as another dialog's hide does
  dialog->CheckSliderAndButtons(false);
  EXPECT_FALSE(Usable(dialog->GetBuyButton()));
  // Invoke reaches the handler even though the button is off, so this tests the handler's own
  // refusal and not just the state of the button.
  dialog->GetBuyButton()->onClick.Invoke();
  Frames(3);
  EXPECT_TRUE(_server.RequestsTo("/build/m1/perkbuy").empty());
}

// Three offers arrive, but s1 has no stock and "unknown" has no record, which leaves f1 with its 2
// units. In the second half no seller has stock, and the dialog must tell this apart from a need
// that is already met: 5 units are still wanted.
TEST_F(TradeDialogsTest, EmptyWarehousesAreNotListedAndNoStockAnywhereShowsTheNoProductsGroup) {
  Stage(5, 0, 0, 1000);
  Build full = Record("f1", "B", 1);
  full.perksProduce.positive[0].producedCount = 2;
  BuildsController::UpdateBuild(full);
  _server.Answer("/build/connections", Offers({"s1", "f1", "unknown"}));
  PopUpPerkPurchaseDialog* dialog = OpenPurchase();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->GetProducts().size(), 1u);
  EXPECT_EQ(dialog->GetProducts()[0]->GetBuildId(), "f1");
  EXPECT_EQ(dialog->GetProducts()[0]->_countTextArea->text(), "2");
  EXPECT_EQ(dialog->GetProducts()[0]->_costTextArea->text(), "100<sprite=7>");

  _server.Answer("/build/connections", Offers({"s1"}));
  // Init on the open dialog asks for the offers again, so the new scripted reply replaces the rows
  // without reopening the window.
  dialog->Init({});
  Frames(4);
  EXPECT_TRUE(dialog->GetProducts().empty());
  EXPECT_TRUE(dialog->_noProductsGroup->activeSelf());
  EXPECT_FALSE(dialog->_sliderGroup->activeSelf());
  EXPECT_FALSE(dialog->_nothingRequiredGroup->activeSelf());
}

// Windows are open on three layers here: the own-building screen, the need panel and the dialog.
// Buying 2 of 5 must leave all of them alone, while buying the other 3 must close them, show the
// success pop-up and bring the main HUD back.
TEST_F(TradeDialogsTest, APartialPurchaseStaysOpenAndBuyingTheRestClosesTheTradingScreens) {
  Build buyer = Stage(5, 0, 12, 1000);
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  Frames(30);
  _server.Answer("/build/connections", Offers({"s1"}));
  SecondLayerController::ShowWindow(SecondPerkingUI::kWindowName);
  Frames(30);
  PopUpPerkPurchaseDialog* dialog = OpenPurchase();
  ASSERT_NE(dialog, nullptr);
  dialog->_slider->SetValue(2);
  ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->GetBuyButton()->gameObject()));
  // The need falls to 5 - 2 = 3, and the dialog has to take both its text and the slider's new
  // maximum from this record.
  buyer.perksProduce.negative[0].opponentPerkCountBought = 2;  // the pushed record, ahead of the reply
  BuildsController::UpdateBuild(buyer);
  Frames(10);
  auto sent = _server.RequestsTo("/build/m1/perkbuy");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find(R"("count":2)"), std::string::npos) << sent[0].body;
  ASSERT_TRUE(PopUpPerkPurchaseDialog::Instance) << "3 still to buy";
  EXPECT_EQ(dialog->_requiredText->text(), "3");
  EXPECT_FLOAT_EQ(dialog->_slider->maxValue(), 3);

  // The same dialog pointer is used again, which is valid because the partial purchase did not
  // close the window.
  dialog->_slider->SetValue(3);
  ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->GetBuyButton()->gameObject()));
  // The pushed record arrives before the offers of the refill: the refill it starts must still close.
  buyer.perksProduce.negative[0].opponentPerkCountBought = 5;
  BuildsController::UpdateBuild(buyer);
  Frames(40);
  EXPECT_FALSE(PopUpPerkPurchaseDialog::Instance);
  EXPECT_FALSE(SecondPerkingUI::Instance);
  EXPECT_FALSE(MainPerkingHUD::Instance);
  EXPECT_TRUE(PopUpPurchaseSuccess::Instance);
  EXPECT_TRUE(AbstractWindow::ContainsName("MainHUD"));
}

TEST_F(TradeDialogsTest, ASaleAtCostFifteenPaysEightPerUnitAndTwentyTwoForThree) {
  struct Case {
    int cost, count, one, all;
  };
  for (const Case& c : {Case{15, 1, 8, 8}, Case{15, 3, 8, 22}, Case{15, 2, 8, 15}, Case{100, 3, 50, 150}, Case{1, 1, 0, 0}}) {
    EXPECT_EQ(PopUpPerkSellDialog::PriceForOne(c.cost), c.one) << c.cost;
    EXPECT_EQ(PopUpPerkSellDialog::PriceForAll(c.cost, c.count), c.all) << c.cost << " x " << c.count;
  }
  for (auto& perk : PerksCatalogController::PerksCatalogResponse.data.perks)
    if (perk._id.Text() == "beer") perk.cost = 15;
  // The dialog reads the cost from collections derived from the response, so they are rebuilt
  // after the change.
  PerksCatalogController::InitSplitedCollections();
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  PopUpLayerController::ShowWindow(PopUpPerkSellDialog::kWindowName, [] {
    PopUpPerkSellDialog::Instance->Init("m1", "m1_p");
  });
  Frames(30);
  PopUpPerkSellDialog* dialog = PopUpPerkSellDialog::Instance.get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->_maxText->text(), "3");
  // The dialog opens at quantity 0, where there is nothing to sell and nothing to take away.
  EXPECT_FALSE(Usable(dialog->GetSellButton()));
  EXPECT_FALSE(Usable(dialog->_reduceButton.get()));
  // The handler is called past the disabled button, so it has to refuse a quantity of 0 itself.
  dialog->GetSellButton()->onClick.Invoke();
  Frames(2);
  EXPECT_TRUE(_server.RequestsTo("/build/m1/perksell").empty()) << "nothing is sold while the quantity is 0";
  // Four steps against a stock of 3: the last one must have no effect.
  for (int i = 0; i < 4; ++i) dialog->AddCount();
  Frames(1);
  EXPECT_EQ(dialog->GetCount(), 3) << "the slider keeps the stock's limit";
  EXPECT_FALSE(Usable(dialog->_addButton.get()));
  EXPECT_EQ(dialog->_priceForOneText->text(), "8<sprite=28>");
  EXPECT_EQ(dialog->_priceForAllText->text(), "22<sprite=7>");
  ASSERT_TRUE(eng::ui::UiDriver::Click(dialog->GetSellButton()->gameObject()));
  Frames(30);
  const auto sent = _server.RequestsTo("/build/m1/perksell");
  // Exactly one request shows that the earlier attempt at quantity 0 left nothing waiting to be
  // sent.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].body.find(R"("count":3)"), std::string::npos) << sent[0].body;
  EXPECT_FALSE(PopUpPerkSellDialog::Instance);
}

// In the first check 60 / 20 = 3 runs of 5 units give 15, and a period of 0 gives 0 instead of a
// division by zero.
TEST_F(TradeDialogsTest, TheAllianceSpeedTestComparesTheNeedsPeriodWithTheSuppliersTimeForTheCount) {
  EXPECT_EQ(PopUpCreateAllianceDialog::TotalPerDay(60, 20, 5), 15);
  EXPECT_EQ(PopUpCreateAllianceDialog::TotalPerDay(60, 0, 5), 0);
  // Malt lasts 3600 seconds and the other perks 600, so the time for the count is count x 600. The
  // derived collections are rebuilt afterwards.
  for (auto& perk : PerksCatalogController::PerksCatalogResponse.data.perks) perk.duration = perk._id.Text() == "malt" ? 3600 : 600;
  PerksCatalogController::InitSplitedCollections();
  struct Case {
    int count;
    const char* purchase;
    bool slow;
  };
  // Six units take 6 x 600 = 3600 seconds, equal to the need's period, and count as fast enough.
  // Seven take 4200 and are too slow, so the limit itself is still allowed.
  for (const Case& c : {Case{6, "3600s", false}, Case{7, "4200s", true}}) {
    Stage(c.count, 0, 3, 1000);
    PopUpLayerController::ShowWindow(PopUpCreateAllianceDialog::kWindowName, [] {
      PopUpCreateAllianceDialog::Instance->Init("s1_p", "s1");
    });
    Frames(30);
    PopUpCreateAllianceDialog* dialog = PopUpCreateAllianceDialog::Instance.get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->_needPeriodText->text(), "3600s");
    EXPECT_EQ(dialog->_purchaseValue->text(), c.purchase);
    EXPECT_EQ(dialog->_requiredQuantityText->text(), std::to_string(c.count));
    EXPECT_EQ(dialog->_onePriceText->text(), "10<sprite=28>");
    EXPECT_EQ(dialog->_problemText->text(),
              eng::Localization::Get(c.slow ? "CreateAllianceDialog_SpeedProblem" : "CreateAllianceDialog_NoSpeedProblem"));
    const eng::Color expected = c.slow ? eng::Color(1, 0, 0, 1) : eng::Color(0, 0, 0, 1);
    // The label, the value and the message have to change colour together: red when the supplier
    // is too slow, black otherwise.
    for (const auto* text : {&dialog->_purchaseLabel, &dialog->_purchaseValue, &dialog->_problemText})
      EXPECT_EQ((*text)->color(), expected) << c.count;
    dialog->Hide();
    Frames(30);
  }
}

// The need already has a supplier, o1, when the dialog opens, and that makes the confirmation an
// edit and not a new alliance. The request names the need m1_n and the new seller's perk and
// building, with "remove" false.
TEST_F(TradeDialogsTest, ConfirmingForALinkedNeedReportsAnEditAndSendsTheLinkAndClosesAtOnce) {
  Build buyer = Stage(4, 0, 3, 1000);
  Build old = Record("o1", "B", 1);
  Link(old, buyer);
  PopUpLayerController::ShowWindow(PopUpCreateAllianceDialog::kWindowName, [] {
    PopUpCreateAllianceDialog::Instance->Init("s1_p", "s1");
  });
  Frames(30);
  ASSERT_TRUE(PopUpCreateAllianceDialog::Instance);
  ASSERT_TRUE(eng::ui::UiDriver::Click(PopUpCreateAllianceDialog::Instance->GetAllianceButton()->gameObject()));
  // No frame has run since the click, so the dialog must close in the click handler and cannot be
  // waiting for the server.
  EXPECT_FALSE(PopUpCreateAllianceDialog::Instance) << "closed before the reply";
  Frames(3);
  const auto sent = _server.RequestsTo("/build/m1/perkconnection");
  ASSERT_EQ(sent.size(), 1u);
  for (const char* part : {R"("perkId":"m1_n")", R"("sellerPerkId":"s1_p")", R"("sellerBuildId":"s1")", R"("remove":false)"})
    EXPECT_NE(sent[0].body.find(part), std::string::npos) << part;
  // The value's name is compared before std::get is called. That order matters, since std::get
  // throws when the variant holds another type, and other values of an event need not be strings.
  bool reported = false;
  for (const AppEvent& event : AnalyticsServices::AppEvents())
    for (const auto& [name, value] : event.values)
      if (event.name == "NewPerking" && name == "Reason" && std::get<std::string>(value) == "manual edit perking") reported = true;
  EXPECT_TRUE(reported);
}

}  // namespace
