// The need and alliance panel: the supplier's production-time text, the candidate rows in the reply's
// reverse order, the alliance block for own and other players' suppliers, the break question and the
// supplier box with its escaped owner name and rating.
#include <gtest/gtest.h>

#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "hud/perking_hud_source_unit.h"
#include "hud/second_perking_ui.h"
#include "core/ui/second_layer_controller.h"
#include "tests/hud/building_screens_fixture.h"

namespace {

// Puts building records in the shared store, opens the need panel on a selected building against a
// scripted server, and checks what the panel draws and sends. Tests that open the window store
// their buildings first, through UpdateBuild or Link, then call Select and then Open. The catalog,
// the building store and the window instance are reached through static members, so a test that
// loops over cases has to undo or overwrite what the previous pass left there.
class NeedPanelTest : public test::BuildingScreensTest {
 protected:
  // A reply of "/build/connections" offering the beer lines of the given buildings.
  static test::ScriptedTransport::Reply Offers(const std::vector<std::string>& buildIds) {
    // Each offer claims owner B, whatever the building's stored record says, so a row shown as the
    // player's own can't have got that from the reply. The line id is the building id plus "_p":
    // a1 offers a1_p.
    std::string list;
    for (const std::string& id : buildIds)
      list += std::string(list.empty() ? "" : ",") + R"({"buildId":")" + id + R"(","owner":"B","_id":")" + id + R"(_p","speed":1})";
    return test::ScriptedTransport::Ok(R"({"connections":[)" + list + R"(],"total":)" + std::to_string(buildIds.size()) + "}");
  }
  // Edits the shared catalog response in place through a reference. The split collections are set
  // up again only after the loop, when the catalog already holds the new duration.
  static void SetDuration(const char* perkId, int duration) {
    for (auto& perk : PerksCatalogController::PerksCatalogResponse.data.perks)
      if (perk._id.Text() == perkId) perk.duration = duration;
    PerksCatalogController::InitSplitedCollections();
  }
  // Shows the panel; its offers request gets the beer lines of offers.
  SecondPerkingUI* Open(const std::vector<std::string>& offers = {}) {
    // The answer has to be scripted before the window is shown, because showing it is what
    // triggers the offers request. The returned pointer is null when no panel came up, so callers
    // assert on it before use.
    _server.Answer("/build/connections", Offers(offers));
    SecondLayerController::ShowWindow(SecondPerkingUI::kWindowName);
    Frames(30);
    return SecondPerkingUI::Instance.get();
  }
  // The candidate rows as drawn, top first.
  static std::vector<std::string> ShownRows(SecondPerkingUI* panel) {
    std::vector<std::string> ids;
    eng::Transform* parent = panel->_perksParent.get();
    for (int i = 0; i < parent->childCount(); ++i) {
      eng::GameObject* row = parent->GetChild(i)->gameObject();
      // Destroyed or inactive children aren't drawn, so they don't count as rows.
      if (!row->IsAlive() || !row->activeSelf()) continue;
      // The child order gives the order on screen, while the texts belong to the unit, so each row
      // object is matched back to its unit. The result reads name@price, for example "Beer@Free".
      for (const auto& unit : panel->GetAllPerks())
        if (unit && unit->gameObject() == row) ids.push_back(unit->_nameTextArea->text() + "@" + unit->_priceTextArea->text());
    }
    return ids;
  }
};

TEST_F(NeedPanelTest, TheSuppliersProductionTimeNeverReadsSixtyMinutesOrSeconds) {
  struct Case {
    int supplyDuration, count, activeDwellers;
    const char* text;
  };
  Build supplier = Record("s1", "B", 0);
  Build buyer = Record("b1", "A", 0);
  Link(supplier, buyer);
  // With 7 active dwellers the time is duration times count: 600 x 50 is 30000 seconds, or 8h 20m.
  // From an hour on, seconds are dropped and minutes rounded, so 7199 carries over to 2h 0m
  // instead of 1h 60m. 3599 stays below the hour and keeps its seconds. Without active dwellers
  // production never ends, hence the infinity sign.
  for (const Case& c : {Case{600, 3, 7, "30m 0s"}, Case{600, 50, 7, "8h 20m"}, Case{30, 1, 7, "30s"},
                        Case{600, 3, 0, "∞"}, Case{7199, 1, 7, "2h 0m"}, Case{3599, 1, 7, "59m 59s"}}) {
    SetDuration("beer", c.supplyDuration);
    supplier.dwellers.totalActive = c.activeDwellers;
    // The static text method receives only the need, so the changed dweller count has to reach the
    // store before the call.
    BuildsController::UpdateBuild(supplier);
    Negative need = buyer.perksProduce.negative[0];
    need.opponentPerkCount = c.count;
    EXPECT_EQ(SecondPerkingUI::GetPerkCreatingTimeText(need), c.text) << c.supplyDuration << " x " << c.count;
  }
}

TEST_F(NeedPanelTest, OffersAreListedLastFirstAndOffersOfUnknownBuildingsGetNoRow) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  BuildsController::UpdateBuild(Record("a1", "B", 0));
  BuildsController::UpdateBuild(Record("b1", "B", 1));
  BuildsController::UpdateBuild(Record("c1", "A", 3));
  Select("m1");
  SecondPerkingUI* panel = Open({"a1", "gone", "b1", "c1"});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetAllPerks().size(), 3u);
  // GetAllPerks keeps the order of the reply (a1, b1, c1) while the rows on screen run backwards,
  // which is why c1 is the top row here and index 2 below.
  EXPECT_EQ(ShownRows(panel), (std::vector<std::string>{"Beer@Free", "Beer@100 <sprite=4>", "Beer@100 <sprite=4>"}))
      << "c1 (the player's own, free) first";
  EXPECT_TRUE(panel->GetAllPerks()[2]->ConnectWithSelf);
  EXPECT_FALSE(panel->_emptyPerksMessageGO->activeSelf());
  const auto requests = _server.RequestsTo("/build/connections");
  ASSERT_FALSE(requests.empty());
  EXPECT_NE(requests.back().body.find(R"("perkId":"malt")"), std::string::npos);

  struct Case {
    std::vector<std::string> offers;
    size_t rows;
    bool message;
  };
  // The empty message follows the number of offers, not of rows: one offer from an unknown
  // building leaves the list blank without the message, and only an empty reply shows it.
  for (const Case& c : {Case{{"gone"}, 0, false}, Case{{}, 0, true}}) {
    _server.Answer("/build/connections", Offers(c.offers));
    panel->Init();
    Frames(4);
    EXPECT_EQ(panel->GetAllPerks().size(), c.rows);
    EXPECT_EQ(panel->_emptyPerksMessageGO->activeSelf(), c.message) << c.offers.size() << " offers";
  }
}

TEST_F(NeedPanelTest, TheBestRowForTheTutorialsCountsOnlyTheAskedOwners) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  BuildsController::UpdateBuild(Record("a1", "B", 0));
  BuildsController::UpdateBuild(Record("c1", "A", 3));
  Select("m1");
  SecondPerkingUI* panel = Open({"a1", "c1"});
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetAllPerks().size(), 2u);
  PerkingHUDSourceUnit* enemy = panel->GetAllPerks()[0].get();
  PerkingHUDSourceUnit* own = panel->GetAllPerks()[1].get();
  // The own row gets the higher quality, so it wins when both owners are allowed. Asking for other
  // players' rows alone must still return the enemy's button, although 2 is below 3, and allowing
  // neither gives null.
  enemy->ConnectionQualityInt = 2;
  own->ConnectionQualityInt = 3;
  EXPECT_EQ(panel->GetPerkingArea(true, true), own->GetPerkButton());
  EXPECT_EQ(panel->GetPerkingArea(false, true), enemy->GetPerkButton());
  EXPECT_EQ(panel->GetPerkingArea(false, false), nullptr);
}

TEST_F(NeedPanelTest, AnOwnSupplierIsFreeAndAnotherPlayersCostsItsPricePerDay) {
  struct Case {
    const char* supplierOwner;
    const char* price;
    const char* perDay;
    bool mine;
  };
  for (const Case& c : {Case{"A", "Free", " Free", true}, Case{"B", "100<sprite=28>", "-0<sprite=28>", false}}) {
    Build supplier = Record("s1", c.supplierOwner, 1);
    Build buyer = Record("m1", "A", 0);
    // One of four units bought makes the amount text "1/4". Both counts are set before Link
    // because this copy of the buyer isn't passed on afterwards.
    buyer.perksProduce.negative[0].opponentPerkCount = 4;
    buyer.perksProduce.negative[0].opponentPerkCountBought = 1;
    Link(supplier, buyer);
    Select("m1");
    SecondPerkingUI* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsPerking());
    EXPECT_EQ(panel->_amountValueTextArea->text(), "1/4");
    EXPECT_EQ(panel->_priceValueTextArea->text(), c.price);
    EXPECT_EQ(panel->_totalPriceValueTextArea->text(), c.perDay) << "no day clock in this scene";
    EXPECT_EQ(panel->_totalPriceValueTextArea->color(), c.mine ? panel->_mineTotalPerDayColor : panel->_defaultTotalPerDayColor);
    EXPECT_FALSE(panel->_noAllianceGO->activeSelf());
    EXPECT_TRUE(panel->_breakAllianceButtons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(panel->_partnerInfoButton->gameObject()->activeSelf());
    // The panel is closed and given frames to go away before the supplier is removed, so the
    // second pass opens a fresh panel on its own supplier.
    panel->Hide();
    Frames(30);
    BuildsController::RemoveBuild("s1");
  }
}

TEST_F(NeedPanelTest, WithoutASupplierTheAllianceBlockIsHiddenAndBreakingDoesNothing) {
  BuildsController::UpdateBuild(Record("m1", "A", 0));
  Select("m1");
  SecondPerkingUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsPerking());
  EXPECT_TRUE(panel->_noAllianceGO->activeSelf());
  EXPECT_FALSE(panel->_goodAllianceGO->activeSelf());
  EXPECT_FALSE(panel->_badAllianceGO->activeSelf());
  EXPECT_FALSE(panel->_breakAllianceButtons[0]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->_partnerInfoButton->gameObject()->activeSelf());
  EXPECT_EQ(panel->_allianceQuality._image->color(), panel->_badImageColor);
  EXPECT_EQ(panel->_mainQuality._image->color(), panel->_defaultImageColor);
  // The button is inactive here, so its handler is invoked directly instead of through a driver
  // click. This checks that the handler itself refuses when there is no supplier, with neither a
  // dialog nor a request.
  panel->_breakAllianceButtons[0]->onClick.Invoke();
  Frames(2);
  EXPECT_EQ(OpenDialogs(), 0);
  EXPECT_TRUE(_server.RequestsTo("/build/m1/perkconnection").empty());
}

TEST_F(NeedPanelTest, BreakingAsksFirstThenSendsTheUnlinkOfTheFilledNeed) {
  Build supplier = Record("s1", "B", 0);
  Build buyer = Record("m1", "A", 0);
  Link(supplier, buyer);
  Select("m1");
  _server.Answer("/build/m1/perkconnection", test::ScriptedTransport::Ok());
  SecondPerkingUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(eng::ui::UiDriver::Click(panel->_breakAllianceButtons[0]->gameObject()));
  Frames(2);
  ASSERT_EQ(OpenDialogs(), 1);
  ASSERT_TRUE(PressDialog("Cancel"));
  Frames(2);
  // Cancel must leave the server untouched. The later count of exactly one request covers both
  // rounds, so it would also expose a late send from the cancelled one.
  EXPECT_TRUE(_server.RequestsTo("/build/m1/perkconnection").empty());
  ASSERT_TRUE(eng::ui::UiDriver::Click(panel->_breakAllianceButtons[0]->gameObject()));
  Frames(2);
  ASSERT_TRUE(PressDialog("Break"));
  Frames(4);
  const auto sent = _server.RequestsTo("/build/m1/perkconnection");
  ASSERT_EQ(sent.size(), 1u);
  // The unlink names both ends: the buyer's need m1_n, and the supplier's line s1_p with its
  // building s1.
  for (const char* part : {R"("perkId":"m1_n")", R"("sellerPerkId":"s1_p")", R"("sellerBuildId":"s1")", R"("remove":true)"})
    EXPECT_NE(sent[0].body.find(part), std::string::npos) << part;
}

TEST_F(NeedPanelTest, TheSupplierBoxShowsTheOwnerAsPlainTextWithARating) {
  struct Case {
    float rating;
    const char* text;
  };
  // The limits belong to the upper band: below 0.5 is Bad, from 0.5 up to but not including 1 is
  // Norm, and 1 is Good.
  for (const Case& c : {Case{0.49f, "Bad"}, Case{0.5f, "Norm"}, Case{1.0f, "Good"}, Case{0.99f, "Norm"}})
    EXPECT_EQ(SecondPerkingUI::RatingText(c.rating), c.text) << c.rating;

  BuildsController::UpdateBuild(Record("m1", "A", 0));
  BuildsController::UpdateBuild(Record("s1", "B", 0));
  Select("m1");
  _server.Answer("/user/info", test::ScriptedTransport::Ok(R"({"name":"<b>Rival</b>","level":12,"rating":0.49})"));
  SecondPerkingUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->_perkInfo._root->activeSelf());
  panel->InitPerkInfo("s1_p", "s1");
  Frames(4);
  const SecondPerkingUI::PerkInfo& info = panel->_perkInfo;
  EXPECT_TRUE(info._root->activeSelf());
  // Only the opening bracket is escaped. That is enough to keep a player's name from being read as
  // markup, and the closing bracket stays as typed.
  EXPECT_EQ(info._ownerNameTextArea->text(), "&lt;b>Rival&lt;/b>");
  EXPECT_EQ(info._ownerPlaceTextArea->text(), "12");
  EXPECT_EQ(info._ownerRatingTextArea->text(), "Bad");
  EXPECT_EQ(info._dwellersValueTextArea->text(), "7/10");
  EXPECT_EQ(info._perksCountTextArea->text(), "3/10");
  // Sixty seconds do read "60s" in this box, unlike the supplier's time text, which carries sixty
  // over.
  EXPECT_EQ(info._perksProductionTimeTextArea->text(), "60s");
  ASSERT_TRUE(eng::ui::UiDriver::Click(info._hideButton->gameObject()));
  EXPECT_FALSE(info._root->activeSelf());
}

TEST_F(NeedPanelTest, ABuildingThatLostItsNeedClosesThePanel) {
  Build mine = Record("m1", "A", 0);
  BuildsController::UpdateBuild(mine);
  Select("m1");
  SecondPerkingUI* panel = Open();
  ASSERT_NE(panel, nullptr);
  mine.perksProduce.negative.clear();
  // The capture starts before the update, so a message logged during the update itself is caught
  // too. After the frames the window is looked up by name, since the panel pointer may no longer
  // be valid.
  eng::LogCapture log;
  BuildsController::UpdateBuild(mine);
  Frames(30);
  EXPECT_FALSE(AbstractWindow::ContainsName(SecondPerkingUI::kWindowName));
  EXPECT_TRUE(log.Contains("the selected building or its need is gone"));
}

}  // namespace
