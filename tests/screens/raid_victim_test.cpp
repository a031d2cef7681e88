// The victim's raid window: rows and empty places, the two repels with their timing, the repel-last wait,
// and the lost-building notice.
#include <string>
#include <vector>

#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_catalog_controller.h"
#include "screens/raid_attacker_unit.h"
#include "screens/raid_victim_losing.h"
#include "screens/raid_victim_main_hud.h"
#include "tests/screens/raid_fixture.h"
#include "world/feature_windows.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// Follows the victim's raid window from the orders stored on his building b1 to the rows, the
// empty places and the two repel buttons. A repel sends one cancel request; after the reply the
// coins break row by row on a timer, so the tests step frames and count coins around each break.
// Rows are held by handle because a refill destroys them: a handle then tests false where a raw
// pointer would dangle. The street security is set to 2 before a test body runs.
class RaidVictimTest : public test::RaidTest {
 protected:
  void SetUp() override {
    RaidTest::SetUp();
    StreetSecurityController::StoreForTests("s2", 2);
  }
  RaidVictimMainHUD* Open() {
    AnswerUserInfo("Carl", 6);
    return OpenRaidWindow<RaidVictimMainHUD>("RaidVictimMain", "b1");
  }
};

TEST_F(RaidVictimTest, TheWindowShowsAttackersAndAtLeastThreePlaces) {
  struct Case {
    const char* label;
    int attackers;
    size_t places;
  };
  // Empty places fill the list up to three: with none, two and four attackers there are 3, 1 and
  // 0, so the number does not go below zero.
  for (const Case& c : {Case{"no attackers", 0, 3}, Case{"two attackers", 2, 1}, Case{"four attackers", 4, 0}}) {
    SCOPED_TRACE(c.label);
    std::vector<std::vector<Order>> orders;
    for (int i = 0; i < c.attackers; ++i) orders.push_back(Orders("r" + std::to_string(i), 1));
    StoreBuild("u1", Join(orders), false, Now() + 100);
    RaidVictimMainHUD* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Rows().size(), static_cast<size_t>(c.attackers));
    EXPECT_EQ(window->EmptyPlaces(), c.places);
    for (const auto* place : window->_unitsParent->gameObject()->GetComponentsInChildren<eng::ui::Text>()) {
      // A text named "Count" inside an attacker's row is left out by its parent. Those that remain
      // belong to the empty places and read zero orders over the security of 2.
      if (place->gameObject()->name() == "Count" && !place->gameObject()->GetComponentInParent<RaidAttackerUnit>()) {
        EXPECT_EQ(place->text(), "0/2");
      }
    }
    EXPECT_EQ(window->_noAttacksText->activeSelf(), c.attackers == 0);
    EXPECT_EQ(window->_attacksText->activeSelf(), c.attackers > 0);
    EXPECT_EQ(window->_clearAllRaidsText->text(), "Repel all for 3000");
    EXPECT_EQ(window->_clearAllRaids->interactable(), c.attackers > 0);
    // Open has already waited 60 frames, so the window is filled once more to catch the button in
    // the single frame in which it is still off.
    if (c.attackers == 0) {
      // Nothing to repel: the button frees itself a frame after the fill, with nothing bound.
      window->Init("b1");
      EXPECT_FALSE(window->_clearLastRaids->interactable());
      Frames(1);
      EXPECT_TRUE(window->_clearLastRaids->interactable());
      EXPECT_EQ(window->_clearLastRaidsText->text(), "Repel the last orders");
      ASSERT_TRUE(UiDriver::Click(window->_clearLastRaids->gameObject()));
      Frames(5);
      EXPECT_TRUE(_server.RequestsTo("/raidorders/b1/cancel").empty());
    } else {
      // The server's wait is still ahead: a running time span.
      EXPECT_FALSE(window->_clearLastRaids->interactable());
      // Of the 100 seconds to wait, opening used about one, so the span stands at 1:39 or still at
      // 1:40.
      const std::string wait = window->_clearLastRaidsText->text();
      EXPECT_TRUE(wait == "00:01:39" || wait == "00:01:40") << wait;
    }
    window->Hide();
    Frames(60);
  }
}

TEST_F(RaidVictimTest, RepelAllBreaksEachRowsCoinsInItsIntervalAndRefillsAfterFourSeconds) {
  StoreBuild("u1", Join({Orders("r0", 3), Orders("r1", 2)}), true);
  _server.Answer("/raidorders/b1/cancel", ScriptedTransport::Ok());
  RaidVictimMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Rows().size(), 2u);
  const eng::Handle<RaidAttackerUnit> first = window->Rows()[0], second = window->Rows()[1];
  ASSERT_TRUE(UiDriver::Click(window->_clearAllRaids->gameObject()));
  EXPECT_FALSE(window->_clearAllRaids->interactable());
  // The record is emptied before the reply arrives, so the later refill finds no attackers. Until
  // then the old rows must stay for their coins to break.
  StoreBuild("u1", {});  // what the server holds now
  Frames(2);  // the reply
  struct Step {
    int frames;  // from the reply, 60 a second
    size_t firstCoins, secondCoins;
  };
  int at = 0;
  // Row 0 starts at once with no interval: a coin a frame. Row 1 starts at 1.5 s / 2 rows and breaks its two
  // coins 0.75 s apart.
  for (const Step& s : {Step{4, 0, 2}, Step{40, 0, 2}, Step{50, 0, 1}, Step{85, 0, 1}, Step{95, 0, 0}, Step{230, 0, 0}}) {
    // Row 1 breaks its coins at frames 45 and 90, which the steps at 40, 50, 85 and 95 enclose.
    // Frame 230 is still short of the refill at 240.
    Frames(s.frames - at);
    at = s.frames;
    ASSERT_TRUE(first && second) << "frame " << s.frames << ": refilled too early";
    EXPECT_EQ(first->CoinCount(), s.firstCoins) << "frame " << s.frames;
    EXPECT_EQ(second->CoinCount(), s.secondCoins) << "frame " << s.frames;
  }
  Frames(20);  // past 4 s: the window fills again from the record
  EXPECT_FALSE(first);
  EXPECT_TRUE(window->Rows().empty());
  EXPECT_EQ(window->EmptyPlaces(), 3u);
  EXPECT_EQ(_server.RequestsTo("/raidorders/b1/cancel").size(), 1u);
}

TEST_F(RaidVictimTest, RepelLastBreaksOneCoinPerRowAndTheWindowClosedMeanwhileStaysClosed) {
  StoreBuild("u1", Join({Orders("r0", 3), Orders("r1", 2)}), true);
  _server.Answer("/raidorders/b1/cancel", ScriptedTransport::Ok());
  RaidVictimMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  const eng::Handle<RaidAttackerUnit> first = window->Rows()[0], second = window->Rows()[1];
  ASSERT_TRUE(window->_clearLastRaids->interactable());
  EXPECT_EQ(window->_clearLastRaidsText->text(), "Repel the last orders");
  ASSERT_TRUE(UiDriver::Click(window->_clearLastRaids->gameObject()));
  UiDriver::Click(window->_clearLastRaids->gameObject());  // a second tap before the reply
  Frames(2);
  EXPECT_FALSE(window->_clearLastRaids->interactable());
  // Row 0 at once, row 1 after 1.5 s / 2 rows.
  Frames(30);
  // Row 0 goes from three coins to two and stops there. Row 1 is untouched at frame 32, breaks one
  // coin at about frame 45 and stands at one by frame 62.
  EXPECT_EQ(first->CoinCount(), 2u);
  EXPECT_EQ(second->CoinCount(), 2u);
  Frames(30);
  EXPECT_EQ(first->CoinCount(), 2u);
  EXPECT_EQ(second->CoinCount(), 1u);
  EXPECT_EQ(_server.RequestsTo("/raidorders/b1/cancel").size(), 1u);
  window->Hide();
  // With the 62 frames before, this makes about four seconds since the tap. Neither the window nor
  // a row may come back in that time.
  Frames(180);
  EXPECT_FALSE(RaidVictimMainHUD::Instance);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<RaidAttackerUnit>().empty());
}

TEST_F(RaidVictimTest, AFailedRepelLastFreesTheButtonAgain) {
  StoreBuild("u1", Orders("r0", 1), true);
  _server.Answer("/raidorders/b1/cancel", ScriptedTransport::NoResponse("down", 10));
  RaidVictimMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(UiDriver::Click(window->_clearLastRaids->gameObject()));
  Frames(5);
  EXPECT_FALSE(window->_clearLastRaids->interactable());
  Frames(120);
  EXPECT_TRUE(window->_clearLastRaids->interactable());
  // The coins break only for a successful reply: after the failure the row is whole and the button
  // is on for another try.
  EXPECT_EQ(window->Rows().front()->CoinCount(), 1u);
}

TEST_F(RaidVictimTest, TheLostBuildingNoticeNamesTheBuildingAndTheEscapedRaider) {
  BuildsCatalogController::BuildType kiosk;
  kiosk._id = "kiosk";
  kiosk.name = "Kiosk";
  // The building carries just a type id, so the catalogue needs this entry for the notice to find
  // the name "Kiosk".
  BuildsCatalogController::AllBuilds.Store("kiosk", kiosk);
  AnswerUserInfo("<b>Eve</b>", 6);
  BuildsController::Build taken;
  taken._id = "b1";
  taken.owner = "u9";
  taken.typeId = "kiosk";
  // The lambda holds its own copy of the building, so the notice works from that and needs no
  // stored record; none is stored here.
  PopUpLayerController::ShowWindow("RaidVictimLosing", [taken](AbstractWindow* window) {
    FeatureWindows::Current().InitRaidVictimLosing(window, taken);
  });
  Frames(60);
  RaidVictimLosing* notice = RaidVictimLosing::Instance.get();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->_infoText->plainText(), "Your Kiosk was taken by <b>Eve</b>.");
  EXPECT_EQ(notice->_raiderName->plainText(), "<b>Eve</b>");
  EXPECT_EQ(notice->_attacksCount->text(), "-1/-1");  // the player's street security is not known here
  ASSERT_TRUE(UiDriver::Click(notice->_hideButtons.front()->gameObject()));
  Frames(60);
  EXPECT_FALSE(RaidVictimLosing::Instance);
}

}  // namespace
