// Trading against the local game server with two players: the need panel lists the rival's offer, an alliance
// is made through its dialog and both pushed records arrive, then broken; products are bought from the rival
// with stock and balances changing on both sides; surplus is sold to the transport centre.
#include <gtest/gtest.h>

#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/second_layer_controller.h"
#include "core/util/permissions.h"
#include "engine/ui/slider.h"
#include "hud/buy_products_unit.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/perking_hud_source_unit.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "hud/pop_up_custom_perk_price.h"
#include "hud/pop_up_perk_purchase_dialog.h"
#include "hud/pop_up_perk_sell_dialog.h"
#include "hud/second_perking_ui.h"
#include "tests/hud_e2e/building_screens_e2e_fixture.h"

namespace {
using eng::ui::UiDriver;

// The base fixture gives the player and the server; this one adds a rival account and lets
// purchases open at once. The base SetUp runs before the rival is created through Server(), and
// TearDown undoes things in the opposite order.
class TradingE2E : public test::BuildingScreensE2E {
 protected:
  void SetUp() override {
    BuildingScreensE2E::SetUp();
    eng::json::Document player{{"login", "farmer-e2e"}, {"password", "farmer-pass"}, {"name", "Farmer"}, {"street", true}};
    auto created = Server().Control("/_control/players", player);
    // The rival's id is kept because Place takes the owner's id. A profile without an _id yields
    // an empty string, and the assertion then ends the set-up with the whole reply in its message.
    _rival = created["data"]["profile"].value("_id", std::string());
    ASSERT_FALSE(_rival.empty()) << created.dump();
    // Purchases open at level 1 here; a raised local level would come back with a level-up pop-up.
    _buyProductsLevel = Permissions::BuyProductsLevel;
    Permissions::BuyProductsLevel = 1;
  }
  void TearDown() override {
    // The level is a static that outlives the test, so the value saved in SetUp goes back before
    // the base tears down.
    Permissions::BuyProductsLevel = _buyProductsLevel;
    BuildingScreensE2E::TearDown();
  }
  // Signs in as the rival again on each call, so the balance comes from the server and not from
  // LoginController, which holds the player's own. A reply without a balance gives -1, which
  // cannot pass for an empty purse.
  int64_t RivalBalance() {
    auto reply = Server().Control("/user/signin", {{"login", "farmer-e2e"}, {"password", "farmer-pass"}});
    return reply["data"].value("balance", int64_t{-1});
  }
  static void Settle() {
    // Thirty frames of 1/60 s make half a second of engine time, for fades and layout that offer
    // no condition to wait on.
    for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);
  }
  // The need panel of the player's building, opened by a tap on its need row.
  static SecondPerkingUI* OpenNeedPanel(const std::string& buildId) {
    // Null when the building's screen does not open. Callers assert the returned panel before they
    // use it.
    MainPerkingHUD* screen = OpenOwn(buildId);
    if (!screen) return nullptr;
    for (const auto& row : screen->GetAllPerks())
      if (row && !row->IsPositive()) UiDriver::Click(row->GetPerkButton()->gameObject());
    // The result of the wait is not checked here: if it runs out, Instance is still null and that
    // null is what the caller receives.
    RunUntil([] { return SecondPerkingUI::Instance != nullptr; });
    Settle();
    return SecondPerkingUI::Instance.get();
  }
  // Goes from the building to the id of its first need, then to the record under that id in
  // AllNegativePerks. Null when the building is unknown or has no needs. The waits call it anew on
  // each pass, so they hold no pointer from one frame to the next.
  static const BuildsController::Negative* Need(const std::string& buildId) {
    const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
    return build && !build->perksProduce.negative.empty()
               ? BuildsController::AllNegativePerks.Find(build->perksProduce.negative.front()._id.Text())
               : nullptr;
  }
  // The same lookup for the first product the building makes, through AllPositivePerks.
  static const BuildsController::Positive* Line(const std::string& buildId) {
    const BuildsController::Build* build = BuildsController::AllBuilds.Find(buildId);
    return build && !build->perksProduce.positive.empty()
               ? BuildsController::AllPositivePerks.Find(build->perksProduce.positive.front()._id.Text())
               : nullptr;
  }

  std::string _rival;
  int32_t _buyProductsLevel = 0;
};

TEST_F(TradingE2E, ThePanelListsTheRivalsOfferAndAnAllianceIsMadeOnBothBuildingsThenBroken) {
  const std::string farm = Place(_rival, "farm", 2, false);
  const std::string mill = Place(LoginController::GetUserId(), "mill", 2);
  SecondPerkingUI* panel = OpenNeedPanel(mill);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RunUntil([panel] { return panel->GetAllPerks().size() == 1; }));
  PerkingHUDSourceUnit* row = panel->GetAllPerks().front().get();
  EXPECT_EQ(row->_nameTextArea->text(), "Grain");
  EXPECT_FALSE(row->ConnectWithSelf);
  EXPECT_FALSE(panel->IsPerking());

  ASSERT_TRUE(UiDriver::Click(row->GetPerkButton()));
  ASSERT_TRUE(RunUntil([] { return PopUpCreateAllianceDialog::Instance != nullptr; }));
  Settle();
  ASSERT_TRUE(UiDriver::Click(PopUpCreateAllianceDialog::Instance->GetAllianceButton()->gameObject()));
  // The link has two ends: the mill's need names the farm and the farm's line names the mill. Both
  // must hold in the same pass, since either record may arrive first.
  ASSERT_TRUE(RunUntil([&] {
    const BuildsController::Negative* need = Need(mill);
    const BuildsController::Positive* line = Line(farm);
    return need && line && need->opponentBuildId.Text() == farm && line->opponentBuildId.Text() == mill;
  })) << "the buyer's and the seller's records both arrive linked";
  ASSERT_TRUE(RunUntil([panel] { return panel->IsPerking(); })) << "the pushed record refilled the panel";
  // The mill needs four units, and the alliance alone has supplied none of them yet.
  EXPECT_EQ(panel->_amountValueTextArea->text(), "0/4");
  Settle();  // past the dialog's fade-out

  ASSERT_TRUE(UiDriver::Click(panel->_breakAllianceButtons.front()->gameObject()));
  Settle();
  // The button on the panel only asks; the alliance ends when the dialog's own button is pressed,
  // after time for the dialog to appear.
  ASSERT_TRUE(PressDialog("Break"));
  // Both records must lose their link and the panel must leave its alliance state, so a break seen
  // on one side only does not end the wait.
  EXPECT_TRUE(RunUntil([&] {
    const BuildsController::Negative* need = Need(mill);
    const BuildsController::Positive* line = Line(farm);
    return need && line && !need->opponentBuildId.IsSet() && !line->opponentBuildId.IsSet() && !panel->IsPerking();
  }));
}

TEST_F(TradingE2E, ProductsAreBoughtFromTheRivalAndSurplusIsSold) {
  const std::string farm = Place(_rival, "farm", 2, false, {{"started", false}});
  const std::string mill = Place(LoginController::GetUserId(), "mill", 2, true, {{"started", false}});
  // Balances and price are copied before the purchase, because the pushed updates change the
  // values they are compared with.
  const int64_t rivalBefore = RivalBalance();
  const int64_t mineBefore = LoginController::LoginResponse.data.balance;
  const int64_t price = Line(farm)->price;
  SecondPerkingUI* panel = OpenNeedPanel(mill);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(UiDriver::Click(panel->GetBuyProductsButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] {
    // Instance is tested first, as the dialog does not exist until the click has taken effect. The
    // single product is the farm's.
    return PopUpPerkPurchaseDialog::Instance && PopUpPerkPurchaseDialog::Instance->GetProducts().size() == 1;
  }));
  Settle();
  PopUpPerkPurchaseDialog* dialog = PopUpPerkPurchaseDialog::Instance.get();
  // Four is both the mill's need and the farm's stock: after three are bought, one unit is left to
  // buy and one in stock.
  EXPECT_FLOAT_EQ(dialog->_slider->maxValue(), 4);
  dialog->_slider->SetValue(3);
  ASSERT_TRUE(UiDriver::Click(dialog->GetBuyButton()->gameObject()));
  // Need, stock and money are waited for together, so the order in which they arrive does not
  // matter.
  ASSERT_TRUE(RunUntil([&] {
    return Need(mill)->opponentPerkCountBought == 3 && Line(farm)->producedCount == 1 &&
           LoginController::LoginResponse.data.balance == mineBefore - 3 * price;
  })) << "the buyer's need, the seller's stock and the buyer's money arrive pushed";
  // The seller receives all that the buyer paid: at a price of 10, three units would take 30 from
  // one balance and add 30 to the other.
  EXPECT_EQ(RivalBalance(), rivalBefore + 3 * price);
  Settle();
  EXPECT_TRUE(PopUpPerkPurchaseDialog::Instance) << "one unit still to buy";

  // Surplus of an own farm goes to the transport centre at half the cost.
  PopUpLayerController::HideAllPopUps();
  // The purchase dialog and the need panel are put away and the main window is shown again before
  // another building is opened.
  SecondLayerController::HideWindow();
  MainLayerController::ShowWindow("MainHUD");
  Settle();
  const std::string own = Place(LoginController::GetUserId(), "farm", 4);  // plot 3 shares its cell with the rival's farm next door
  // Read afresh after the purchase and the placing; mineBefore is already off by 3 * price.
  const int64_t beforeSale = LoginController::LoginResponse.data.balance;
  MainPerkingHUD* screen = OpenOwn(own);
  ASSERT_NE(screen, nullptr);
  // A tap on the farm's product row leads to the price pop-up, whose sell button in turn opens the
  // sale dialog.
  ASSERT_TRUE(UiDriver::Click(screen->GetAllPerks().front()->GetPerkButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return PopUpCustomPerkPrice::Instance != nullptr; }));
  Settle();
  ASSERT_TRUE(UiDriver::Click(PopUpCustomPerkPrice::Instance->GetSellButton()->gameObject()));
  ASSERT_TRUE(RunUntil([] { return PopUpPerkSellDialog::Instance != nullptr; }));
  Settle();
  PopUpPerkSellDialog* sale = PopUpPerkSellDialog::Instance.get();
  sale->AddCount();
  sale->AddCount();
  eng::Engine::Frame(1.0 / 60);
  // The two added units come to 20, so 10 each, which at half the cost means a cost of 20. The
  // text is read only after a frame has run, and the same 20 must reach the balance below.
  EXPECT_EQ(sale->_priceForAllText->text(), "20<sprite=7>");
  ASSERT_TRUE(UiDriver::Click(sale->GetSellButton()->gameObject()));
  EXPECT_TRUE(RunUntil([&] {
    return Line(own)->producedCount == 2 && LoginController::LoginResponse.data.balance == beforeSale + 20;
  }));
}

}  // namespace
