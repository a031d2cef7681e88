// The attacker's raid window: the attack button's looks, the rows and their coins, the claim pop-up, the
// countdown and the replies that come late.
#include <string>
#include <vector>

#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "screens/pop_up_simple_ok.h"
#include "screens/raid_attacker_congratulation.h"
#include "screens/raid_attacker_main_hud.h"
#include "screens/raid_attacker_unit.h"
#include "tests/screens/raid_fixture.h"

namespace {

using eng::ui::UiDriver;
using test::ScriptedTransport;

// Checks what the attacker's raid window makes of three inputs: the raid orders stored on building
// b1, the security cached for street s2 and the owner's info from the scripted server. They are
// set before the window opens, because opening fills it from them. Active orders are weighed
// against the security, so one active order means a claim at security 1 but a new attack at 3.
// Time passes in frames, 60 to a second, which carries countdowns, breaking coins and delayed
// replies past their moment.
class RaidAttackerTest : public test::RaidTest {
 protected:
  RaidAttackerMainHUD* Open() { return OpenRaidWindow<RaidAttackerMainHUD>("RaidAttackerMain", "b1"); }
  static size_t ClaimPopUps() { return eng::GameObject::FindObjectsOfType<RaidAttackerCongratulation>().size(); }
};

TEST_F(RaidAttackerTest, TheAttackButtonHasFiveLooks) {
  struct Case {
    const char* label;
    std::vector<Order> orders;
    int ownerLevel;  // 0: the owner's info never answers
    const char* text;  // empty: the text is hidden
    bool interactable;
    bool dimmed;
  };
  // The stored security is 2, so two active orders reach it and one does not. An order set 100
  // seconds ahead is pending and gives the dimmer in place of a text. Level 5 is below the needed
  // 6 and outweighs even enough orders.
  const std::vector<Case> cases{
      {"waiting for the owner", {}, 0, "Loading...", false, false},
      {"enough active orders: the claim", Orders("u1", 2), 6, "Raid", true, false},
      {"no pending order: a new one", Orders("u1", 1), 6, "Attack", true, false},
      {"an order still pending", Orders("u1", 1, 100), 6, "", false, true},
      {"the owner below the raid level, whatever the orders", Orders("u1", 2), 5, "Neighbor level 6 is req.", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StreetSecurityController::StoreForTests("s2", 2);
    StoreBuild("u2", c.orders);
    if (c.ownerLevel)
      AnswerUserInfo("Bob", c.ownerLevel);
    else
      _server.Answer("/user/info", ScriptedTransport::Never());
    RaidAttackerMainHUD* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_attackButton->interactable(), c.interactable);
    EXPECT_EQ(window->_attackDimmer->activeSelf(), c.dimmed);
    EXPECT_EQ(window->_attackText->gameObject()->activeSelf(), *c.text != '\0');
    if (*c.text) {
      EXPECT_EQ(window->_attackText->text(), c.text);
    }
    // The claim case brings up a pop-up of its own, which would otherwise still lie over the next
    // case's window.
    PopUpLayerController::HideAllPopUps();
    window->Hide();
    Frames(60);
  }
}

TEST_F(RaidAttackerTest, ARowShowsAtMostFiveCoinsAndTheOrdersOverTheSecurity) {
  struct Case {
    const char* label;
    int security;  // -1: not cached
    const char* count;
  };
  for (const Case& c : {Case{"with the security", 3, "7/3"}, Case{"without the security", -1, "7/-1"}}) {
    SCOPED_TRACE(c.label);
    // The street cache outlives a case: without this reset the second one would still find the 3
    // stored by the first instead of the -1 of an unknown street.
    StreetSecurityController::GameStarted();
    if (c.security >= 0) StreetSecurityController::StoreForTests("s2", c.security);
    StoreBuild("u2", Orders("u3", 7));
    AnswerUserInfo("Carl", 6);
    RaidAttackerMainHUD* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Rows().size(), 1u);
    RaidAttackerUnit* row = window->Rows().front().get();
    EXPECT_EQ(row->CoinCount(), 5u);
    EXPECT_EQ(row->_ordersCount->text(), c.count);
    EXPECT_EQ(row->_palyerName->text(), "Carl");
    EXPECT_TRUE(window->_attackLabel->activeSelf());
    window->Hide();
    Frames(60);
  }
}

TEST_F(RaidAttackerTest, ThePlayersOwnRowMovesToTheTopInHisColourWithAnEscapedName) {
  StreetSecurityController::StoreForTests("s2", 3);
  // The other raider comes first in the stored list, so index 0 for the player's row shows that it
  // was moved.
  StoreBuild("u2", test::RaidTest::Join({Orders("a-first", 1), Orders("u1", 1)}));
  AnswerUserInfo("<b>Eve</b>", 6);
  RaidAttackerMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Rows().size(), 2u);
  RaidAttackerUnit* mine = nullptr;
  // Both rows get the same name, since one answer serves the info requests of both, and the move
  // is checked in the sibling order. So the row is found by IsPlayer, not by name or position.
  for (const auto& row : window->Rows())
    if (row->IsPlayer()) mine = row.get();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(mine->_rowImage->color(), mine->_isPlayerColor);
  EXPECT_EQ(mine->_palyerName->color(), eng::Color::black());
  EXPECT_EQ(mine->_palyerName->plainText(), "<b>Eve</b>");
  for (const auto& run : mine->_palyerName->runs()) EXPECT_FALSE(run.bold);
}

TEST_F(RaidAttackerTest, AllCoinsOfThreeOrdersBreakOneEveryHalfSecond) {
  StreetSecurityController::StoreForTests("s2", 3);
  StoreBuild("u2", Orders("u3", 3));
  AnswerUserInfo("Carl", 6);
  RaidAttackerMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  RaidAttackerUnit* row = window->Rows().front().get();
  row->KillCoins(1.5f, true);
  row->KillCoins(1.5f, true);  // ignored while the first runs
  struct Step {
    int frames;  // at 60 frames a second, from the start
    size_t coins;
    const char* count;
  };
  int at = 0;
  // 1.5 seconds over three coins is one coin every 0.5 s, at frames 30, 60 and 90; the checks
  // stand three frames before and after each. Two runs at once would break the coins sooner.
  for (const Step& s : {Step{27, 3, "3/3"}, Step{33, 2, "2/3"}, Step{57, 2, "2/3"}, Step{63, 1, "1/3"}, Step{87, 1, "1/3"},
                        Step{93, 0, "0/3"}, Step{150, 0, "0/3"}}) {
    Frames(s.frames - at);
    at = s.frames;
    EXPECT_EQ(row->CoinCount(), s.coins) << "frame " << s.frames;
    EXPECT_EQ(row->_ordersCount->text(), s.count) << "frame " << s.frames;
  }
}

TEST_F(RaidAttackerTest, RefillsQueueTheClaimOnlyWhenNoneIsOpenOrQueued) {
  StreetSecurityController::StoreForTests("s2", 1);
  // One active order reaches the security of 1, so opening the window already brings up the claim.
  // The two events and the tap that follow must add none, neither open nor queued.
  StoreBuild("u2", Orders("u1", 1));
  AnswerUserInfo("<i>Bob</i>", 6);
  RaidAttackerMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->_attackText->text(), "Raid");
  // Changes of the building refill the window; the button asks again.
  BuildsController::OnBuildChanged.Raise("b1");
  BuildsController::OnBuildChanged.Raise("b1");
  Frames(2);
  window->_attackButton->onClick.Invoke();  // the claim pop-up covers the button by now
  Frames(60);
  EXPECT_EQ(ClaimPopUps(), 1u);
  EXPECT_EQ(PopUpLayerController::QueuedCount(), 0u);
  RaidAttackerCongratulation* claim = RaidAttackerCongratulation::Instance.get();
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->_attackButtonText->text(), "Claim");
  EXPECT_EQ(claim->_infoText->plainText(), "You were active enough to get <i>Bob</i> business!");
  EXPECT_TRUE(claim->_attackButton->interactable());

  // Closed, the next refill queues it again.
  claim->Hide();
  Frames(60);
  EXPECT_EQ(ClaimPopUps(), 0u);
  BuildsController::OnBuildChanged.Raise("b1");
  Frames(60);
  EXPECT_EQ(ClaimPopUps(), 1u);
}

TEST_F(RaidAttackerTest, ARunOutCountdownAsksForTheOwnerOnceAndRefillsOnce) {
  StreetSecurityController::StoreForTests("s2", 3);
  // The order becomes active two seconds from now and opening takes about one of them, so the
  // countdown may read one or two seconds below.
  StoreBuild("u2", Orders("u1", 1, 2));
  AnswerUserInfo("Bob", 6);
  RaidAttackerMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->_attackDimmer->activeSelf());
  EXPECT_TRUE(window->_timeText->gameObject()->activeSelf());
  const std::string shown = window->_timeText->text();
  EXPECT_TRUE(shown == "00:00:01" || shown == "00:00:02") << shown;

  // The owner now answers only after a second: the run-out must not ask on every frame meanwhile.
  AnswerUserInfo("Bob", 6, 60);
  const size_t before = _server.RequestsTo("/user/info").size();
  // Four seconds cover the rest of the two-second countdown and the one-second reply. The count
  // taken just before leaves out the requests of the opening. After the refill the order is
  // active, one against a security of 3, hence "Attack".
  Frames(240);
  EXPECT_EQ(_server.RequestsTo("/user/info").size(), before + 1);
  EXPECT_FALSE(window->_attackDimmer->activeSelf());
  EXPECT_EQ(window->_attackText->text(), "Attack");
  EXPECT_FALSE(window->_timeText->gameObject()->activeSelf());
}

TEST_F(RaidAttackerTest, ADoubleTapOnAttackSendsOneOrderAndAFailureFreesTheButton) {
  StreetSecurityController::StoreForTests("s2", 3);
  StoreBuild("u2", {});
  AnswerUserInfo("Bob", 6);
  _server.Answer("/raidorders/b1/create", ScriptedTransport::NoResponse("down", 20));
  RaidAttackerMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->_attackButton->interactable());
  EXPECT_TRUE(UiDriver::Click(window->_attackButton->gameObject()));
  EXPECT_FALSE(window->_attackButton->interactable());
  // The first tap switches the button off at once, before any reply. The result of this tap is
  // left unchecked; the request count decides.
  UiDriver::Click(window->_attackButton->gameObject());
  Frames(5);
  EXPECT_EQ(_server.RequestsTo("/raidorders/b1/create").size(), 1u);
  Frames(120);
  EXPECT_TRUE(window->_attackButton->interactable());
}

TEST_F(RaidAttackerTest, AReplyAfterTheWindowClosedDoesNothing) {
  StreetSecurityController::StoreForTests("s2", 1);
  StoreBuild("u2", Orders("u1", 1));
  // The reply takes 90 frames and Open uses 60, so it arrives about 30 frames after Hide. One
  // order against a security of 1 would bring up the claim if the window were still there.
  AnswerUserInfo("Bob", 6, 90);
  RaidAttackerMainHUD* window = OpenRaidWindow<RaidAttackerMainHUD>("RaidAttackerMain", "b1");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->_attackText->text(), "Loading...");
  window->Hide();
  Frames(120);
  EXPECT_EQ(ClaimPopUps(), 0u);
  EXPECT_EQ(PopUpLayerController::QueuedCount(), 0u);
  EXPECT_TRUE(eng::GameObject::FindObjectsOfType<RaidAttackerUnit>().empty());
}

TEST_F(RaidAttackerTest, TheIntroShowsOncePerInstallationAndOnTheInfoButton) {
  // The fixture marks the intro as seen, which keeps it out of the other tests. Here the mark is
  // taken back so that the first opening shows it.
  PlayerPrefsExtra::SetObject<bool>(RaidAttackerMainHUD::_prefsWasOpenInfo, false);
  StreetSecurityController::StoreForTests("s2", 3);
  StoreBuild("u2", {});
  AnswerUserInfo("<b>Eve</b>", 6);
  RaidAttackerMainHUD* window = Open();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(PopUpSimpleOk::Instance);
  EXPECT_EQ(PopUpSimpleOk::Instance->_infoText->plainText(), "Take the building of <b>Eve</b>: your raiders need time to get ready.");
  PopUpSimpleOk::Instance->Hide();
  Frames(60);
  // Filling the window a second time must not bring the intro back, since the first showing has
  // set the mark. The info button shows it regardless of the mark.
  window->Init("b1");
  Frames(60);
  EXPECT_FALSE(PopUpSimpleOk::Instance);
  ASSERT_TRUE(UiDriver::Click(window->_infoButton->gameObject()));
  Frames(60);
  EXPECT_TRUE(PopUpSimpleOk::Instance);
}

}  // namespace
