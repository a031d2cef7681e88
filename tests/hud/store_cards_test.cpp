// The store's cards and perk chips: what a card shows and when its buy button works, the luxury variant, the
// turn to the back face, the order it sends, the chips, and the two data assets.
#include <gtest/gtest.h>

#include "core/ui/respond_waiter.h"
#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite_catalogue.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_node.h"
#include "hud/building_hud_perk_unit.h"
#include "hud/configuration_preset.h"
#include "hud/luxory_catalog.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_purchase_build.h"
#include "tests/hud/store_fixture.h"

namespace {
using eng::ui::UiDriver;
using test::ScriptedTransport;

// The class adds nothing to the fixture and just gives these tests a suite of their own. SetUp has
// already filled the catalogue and selected a plot when a test body starts, so a test calls Reset
// or SetCatalogue when it needs a different start.
class StoreCardsTest : public test::StoreTest {};

std::string Text(const eng::Handle<eng::ui::Text>& text) { return text ? text->text() : "<none>"; }

// Each case opens a fresh card for its balance and level, then changes the plot and the ghost flag
// while the card stays open. One frame after each change is enough for the button to follow,
// without reopening the store.
TEST_F(StoreCardsTest, CardShowsTheTypeAndItsBuyButtonFollowsMoneyPlotAndGhost) {
  struct Case {
    const char* name;
    int balance, level;
    bool dimmed, interactable;
  } cases[] = {
      {"affordable", 600, 3, false, true},
      {"too dear by one tarv", 599, 3, false, false},
      {"level-locked", 5000, 2, true, true},  // the level is shown, not tested
  };
  for (const Case& c : cases) {
    // Reset drops the selected plot and the build types, so both are put back before the store
    // opens.
    Reset();
    BuildPoint::SelectedFreeBuild = _point;
    LoginController::LoginResponse.data.balance = c.balance;
    LoginController::LoginResponse.data.level = c.level;
    // Price 600 and level 3 sit on the edges of the table: a balance of 600 is just enough and 599
    // is not, while level 3 clears the dimmer and level 2 shows it.
    SetCatalogue({test::BuildTypeJson("mill", "Mill", 600, 3, "flour", "need_grain")});
    MainBuildingHUD* store = OpenStore();
    ASSERT_NE(store, nullptr) << c.name;
    BuildingHUDUnit* card = CardOf(store, "mill");
    ASSERT_NE(card, nullptr) << c.name;
    EXPECT_EQ(Text(card->_name), "Mill");
    EXPECT_EQ(Text(card->_price), "600<sprite=4>");
    // The build time is 5400 seconds in the JSON: 3600 make the hour and the remaining 1800 the 30
    // minutes.
    EXPECT_EQ(Text(card->_time), "<sprite=8> 1h 30m ");
    // Land rent is money the player pays, so the 30 of the JSON is shown with a minus, while the 4
    // paid per dweller gets a plus.
    EXPECT_EQ(Text(card->_landRentValue), "-30<sprite=4>");
    // The JSON gives the limits [10,12], and the card shows the first of them.
    EXPECT_EQ(Text(card->_capacityValue), "10 dwellers");
    EXPECT_EQ(Text(card->_feePerDwellerValue), "+4 <sprite=4>");
    EXPECT_EQ(Text(card->_description), "About Mill");
    EXPECT_EQ(Text(card->_levelValue), "3");
    EXPECT_EQ(card->_levelDimmer->activeSelf(), c.dimmed) << c.name;
    EXPECT_EQ(card->GetBuyButton()->interactable(), c.interactable) << c.name;

    BuildPoint::SelectedFreeBuild = nullptr;
    Frames(1);
    EXPECT_FALSE(card->GetBuyButton()->interactable()) << c.name << " without a plot";
    // The plot comes back before the ghost starts to collide, so the second refusal is due to the
    // collision and not to the missing plot.
    BuildPoint::SelectedFreeBuild = _point;
    Builder::IsCollide = true;
    Frames(1);
    EXPECT_FALSE(card->GetBuyButton()->interactable()) << c.name << " with a colliding ghost";
    AbstractWindow::DestroyAllwindows();
  }
}

// The price 12500 is grouped with a space. The chips come in a fixed order, the produced perk
// first and the needed one second, and their counts have different sources: the number 20 from
// "count" and the string "4" from "opponentPerkCount".
TEST_F(StoreCardsTest, PriceGroupsThousandsAndChipsCarryThePerksAndCounts) {
  SetCatalogue({test::BuildTypeJson("mill", "Mill", 12500, 1, "flour", "need_grain")});
  BuildingHUDUnit* card = CardOf(OpenStore(), "mill");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Text(card->_price), "12 500<sprite=4>");
  auto chips = card->gameObject()->GetComponentsInChildren<BuildingHUDPerkUnit>(true);
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0]->PerkCatalogId, "flour");
  EXPECT_EQ(Text(chips[0]->_maxCount), "20");
  EXPECT_EQ(chips[1]->PerkCatalogId, "need_grain");
  EXPECT_EQ(Text(chips[1]->_maxCount), "4");
  EXPECT_EQ(Text(chips[1]->_label), "Need grain");
}

// The perk "gold" is not among the fixture's perks, so its chip is skipped with a warning and
// need_grain moves up to index 0. The card itself still appears. A need count that is not a whole
// number, such as "3.5", reads as 0 instead of being cut to 3.
TEST_F(StoreCardsTest, APerkMissingFromTheCatalogueGetsNoChipAndAnOddNeedCountReadsZero) {
  // The capture starts before the store opens, because the warning is logged while the cards are
  // being filled.
  eng::LogCapture log;
  SetCatalogue({test::BuildTypeJson("mill", "Mill", 600, 1, "gold", "need_grain")});
  BuildingHUDUnit* card = CardOf(OpenStore(), "mill");
  ASSERT_NE(card, nullptr);
  auto chips = card->gameObject()->GetComponentsInChildren<BuildingHUDPerkUnit>(true);
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips[0]->PerkCatalogId, "need_grain");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "There is no perk gold in the catalogue"));
  EXPECT_EQ(BuildingHUDPerkUnit::NeedCount("3.5"), 0);
  EXPECT_EQ(BuildingHUDPerkUnit::NeedCount("12"), 12);
}

// The balance is 0 for the first half, which shows that the pack's button ignores the game money.
// After the purchase the same type is priced in game money again, at the 950 of its catalogue
// entry.
TEST_F(StoreCardsTest, LuxuryCardSellsItsPackUntilBoughtThenBuildsLikeAnOrdinaryOne) {
  LoginController::LoginResponse.data.balance = 0;
  MainBuildingHUD* store = OpenStore();
  BuildingHUDUnit* card = CardOf(store, test::kLuxuryId);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->IsLuxorUnit());
  EXPECT_EQ(Text(card->_price), "4.99 €");
  EXPECT_TRUE(card->GetBuyButton()->interactable());  // no money needed to open the purchase
  card->GetBuyButton()->onClick.Invoke();
  Frames(1);
  ASSERT_TRUE(PopUpPurchaseBuild::Instance);
  EXPECT_EQ(PopUpPurchaseBuild::Instance->_title->text(), "Luxury store");
  EXPECT_EQ(PopUpPurchaseBuild::Instance->_price->text(), "4.99 €");
  // Of the pop-up's first two icons, just the first is switched on for this pack.
  EXPECT_TRUE(PopUpPurchaseBuild::Instance->_icons[0]->activeSelf());
  EXPECT_FALSE(PopUpPurchaseBuild::Instance->_icons[1]->activeSelf());

  // Bought: "Build", and the money, plot and ghost tests of an ordinary card.
  AbstractWindow::DestroyAllwindows();
  // The purchase is recorded while no store is open, and the store is then opened anew, so the
  // card is fetched again: the old pointer belonged to a destroyed window.
  Buy(test::kLuxuryId, "1st_build_pack");
  card = CardOf(OpenStore(), test::kLuxuryId);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(Text(card->_price), "Build");
  // The balance is still 0 here, so a bought pack is refused like an ordinary card until the 950
  // is set below.
  EXPECT_FALSE(card->GetBuyButton()->interactable());
  LoginController::LoginResponse.data.balance = 950;
  Frames(1);
  EXPECT_TRUE(card->GetBuyButton()->interactable());
}

// The second Flip must be dropped, not queued: a queued one would turn the card back and leave it
// on its front after the wait. The test then turns it once more to show that the card is free
// again after a finished turn.
TEST_F(StoreCardsTest, InfoButtonTurnsTheCardOnceAtATime) {
  BuildingHUDUnit* card = CardOf(OpenStore(), "farm");
  ASSERT_NE(card, nullptr);
  card->Flip();
  card->Flip();  // during the turn: nothing
  EXPECT_TRUE(card->IsFlipping());
  Frames(70);  // two halves of 0.5 s
  EXPECT_FALSE(card->IsFlipping());
  EXPECT_TRUE(card->IsFlipped());
  EXPECT_TRUE(card->_backTransform->gameObject()->activeSelf());
  EXPECT_FALSE(card->_frontTransform->gameObject()->activeSelf());
  card->Flip();
  Frames(70);
  EXPECT_FALSE(card->IsFlipped());
  EXPECT_TRUE(card->_frontTransform->gameObject()->activeSelf());
  // The front must end at angle 0. A leftover angle would leave the face slanted or edge-on
  // although it is active.
  EXPECT_FLOAT_EQ(card->_frontTransform->localEulerAngles().y, 0);
}

// An accepted and a refused order look alike on screen: the waiter goes, the store closes and the
// main HUD returns. The difference is the NewBuildAdded event, which must be raised for the
// accepted order alone.
TEST_F(StoreCardsTest, BuyOrdersTheTypeOnTheSelectedPlotAndClosesTheStore) {
  struct Case {
    const char* name;
    ScriptedTransport::Reply reply;
    bool analytics;
  } cases[] = {
      {"accepted", ScriptedTransport::Ok(), true},
      {"refused", ScriptedTransport::Error("not enough money"), false},
  };
  for (const Case& c : cases) {
    Reset();
    BuildPoint::SelectedFreeBuild = _point;
    _server.Answer("/build/create", c.reply);
    BuildingHUDUnit* card = CardOf(OpenStore(), "farm");
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(UiDriver::Click(card->GetBuyButton()->gameObject())) << c.name;
    // The waiter is counted before any frame runs, so it has to be created by the click itself and
    // not by the reply.
    EXPECT_EQ(eng::GameObject::FindObjectsOfType<RespondWaiter>().size(), 1u) << c.name;
    Frames(3);
    auto sent = _server.RequestsTo("/build/create");
    ASSERT_FALSE(sent.empty()) << c.name;
    // The values are traced from the fixture: s1 is the street owned by the player u1, and x 1 and
    // y 4 are the plot's Init arguments. The text is compared whole, so a changed field order
    // fails too.
    EXPECT_EQ(sent.back().body,
              R"({"token":"secret-token","streetId":"s1","typeId":"farm","position":{"x":1,"y":4,"angle":0},"withStart":true})");
    EXPECT_TRUE(MainMainHUD::Instance) << c.name;
    EXPECT_FALSE(MainBuildingHUD::Instance) << c.name;
    EXPECT_TRUE(eng::GameObject::FindObjectsOfType<RespondWaiter>().empty()) << c.name;
    bool newBuild = false;
    // The flag is accumulated with "or", so other events before or after NewBuildAdded do not hide
    // it.
    for (const auto& event : AnalyticsServices::Primary()) newBuild = newBuild || event.name == "NewBuildAdded";
    EXPECT_EQ(newBuild, c.analytics) << c.name;
    AbstractWindow::DestroyAllwindows();
  }
}

// Buy is called directly and not through the button, which would already be off without a plot or
// with a colliding ghost. This way the conditions inside Buy are tested on their own. In each case
// the store stays open and no waiter is left behind.
TEST_F(StoreCardsTest, BuyWithoutPlotGhostRoomOrStreetSendsNothing) {
  struct Case {
    const char* name;
    bool plot, collide, street;
    const char* log;
  } cases[] = {
      {"no plot", false, false, true, nullptr},
      {"colliding ghost", true, true, true, nullptr},
      {"no street", true, false, false, "The player's street is not known: the Farm is not ordered"},
  };
  for (const Case& c : cases) {
    Reset();
    BuildPoint::SelectedFreeBuild = c.plot ? _point : nullptr;
    Builder::IsCollide = c.collide;
    // Reset has no line that fills the streets again, so this case stands last in the table: a
    // case after it would start without a street as well.
    if (!c.street) StreetsController::StreetsResponse.data.streets.clear();
    BuildingHUDUnit* card = CardOf(OpenStore(), "farm");
    ASSERT_NE(card, nullptr);
    eng::LogCapture log;
    card->Buy(true);
    Frames(2);
    EXPECT_TRUE(_server.RequestsTo("/build/create").empty()) << c.name;
    EXPECT_TRUE(MainBuildingHUD::Instance) << c.name << ": the store stays";
    EXPECT_TRUE(eng::GameObject::FindObjectsOfType<RespondWaiter>().empty()) << c.name;
    // A null text means that the case makes no claim about the log, not that the log must be
    // empty.
    if (c.log) {
      EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.log)) << c.name;
    }
    AbstractWindow::DestroyAllwindows();
  }
}

// The chip is assembled by hand, without a card or a store, so just the three widgets it is given
// are wired. As a filter it has no amount to show, hence "-1". The test follows it through one on
// and one off click, with alpha 0.5 for off and 1 for on.
TEST_F(StoreCardsTest, FilterChipCountsMinusOneAndTogglesItsEvents) {
  auto* chip = eng::GameObject::Create("Chip")->AddComponent<BuildingHUDPerkUnit>();
  auto* count = eng::GameObject::Create("Count")->AddComponent<eng::ui::Text>();
  auto* image = eng::GameObject::Create("Icon")->AddComponent<eng::ui::Image>();
  auto* antipod = eng::GameObject::Create("Antipod")->AddComponent<eng::ui::Image>();
  chip->_maxCount = count;
  chip->_image = image;
  chip->_antipodImage = antipod;
  // Both pictures are registered before InitAsButton looks them up. The need takes the suffix _N
  // and its antipod, grain, the suffix _P, each with a capital first letter.
  eng::ui::SpriteCatalogue::Register("PerkSprites/Need_grain_N");
  eng::ui::SpriteCatalogue::Register("PerkSprites/Grain_P");
  chip->InitAsButton("need_grain", false, false);
  EXPECT_EQ(count->text(), "-1");
  EXPECT_EQ(image->sprite(), "PerkSprites/Need_grain_N");
  EXPECT_EQ(antipod->sprite(), "PerkSprites/Grain_P");
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  std::vector<std::string> raised;
  chip->OnClick.Add([&] { raised.push_back("click"); });
  chip->OnDeclick.Add([&] { raised.push_back("declick"); });
  chip->Click();
  EXPECT_FLOAT_EQ(image->color().a, 1);
  chip->Click();
  EXPECT_EQ(raised, (std::vector<std::string>{"click", "declick"}));
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  // The sprite catalogue is static and outlives the test, so the names are taken out again for the
  // tests that follow.
  eng::ui::SpriteCatalogue::Unregister("PerkSprites/Need_grain_N");
  eng::ui::SpriteCatalogue::Unregister("PerkSprites/Grain_P");
}

// A name from the server becomes part of a resource path. A space turns into an underscore, while
// a slash, a backslash or a step to the parent folder yields no picture at all.
TEST_F(StoreCardsTest, PicturesFromServerNamesStayInTheirFolder) {
  eng::ui::SpriteCatalogue::Register("MarketSprites/Grand_Bakery");
  // This odd path is registered on purpose: the lookup of "../UI/HUD/Disc" must then fail because
  // of the name and not because the sprite is missing.
  eng::ui::SpriteCatalogue::Register("MarketSprites/../UI/HUD/Disc");
  EXPECT_EQ(Sprites::GetMarketSprite("Grand Bakery"), "MarketSprites/Grand_Bakery");
  for (const char* name : {"../UI/HUD/Disc", "a/b", "a\\b", "Unknown"}) EXPECT_EQ(Sprites::GetMarketSprite(name), std::nullopt) << name;
  EXPECT_EQ(Sprites::GetPerkSprite("../x", true), std::nullopt);

  MainBuildingHUD* store = OpenStore();
  EXPECT_EQ(CardOf(store, test::kLuxuryId)->_image->sprite(), "MarketSprites/Grand_Bakery");
  // No picture is registered for the farm, so its card falls back to the default image instead of
  // an empty one.
  EXPECT_EQ(CardOf(store, "farm")->_image->sprite(), CardOf(store, "farm")->_defaultImage);
  eng::ui::SpriteCatalogue::Unregister("MarketSprites/Grand_Bakery");
  eng::ui::SpriteCatalogue::Unregister("MarketSprites/../UI/HUD/Disc");
}

// A plain TEST is enough here, as no window, player or server takes part. A type the preset does
// not list falls back to the default badge and may be rented.
TEST(ConfigurationPresetTest, UnlistedTypesWearTheDefaultBadgeAndCanBeRented) {
  const ConfigurationPreset& preset = ConfigurationPreset::GetInstance();
  EXPECT_EQ(ConfigurationPreset::GetSprite("Kiosk"), preset._default);
  EXPECT_TRUE(ConfigurationPreset::CanRent("Kiosk"));
  // The expectation relies on Bank being the first unit of the preset, so reordering the units
  // breaks this line.
  EXPECT_EQ(ConfigurationPreset::GetSprite("Bank"), preset.units.front().sprite);
  EXPECT_FALSE(ConfigurationPreset::CanRent("Bank"));
  // A null result marks a type that is not sold as a pack, so callers have to test for it.
  EXPECT_EQ(LuxoryCatalog::GetPurchaseUnitByBuildTypeId("farm"), nullptr);
}

}  // namespace
