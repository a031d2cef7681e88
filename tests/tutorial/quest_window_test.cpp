// The quest window and its cards: a card per filled slot, rerolls free then paid, rewards paid once by
// level, the main-quest card's stars, reward and dimmer, and the help buttons.
#include <gtest/gtest.h>

#include "core/ui/main_layer_controller.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/build_controller.h"
#include "tests/tutorial/quest_fixture.h"
#include "tutorial/counting_quests.h"
#include "tutorial/event_quests.h"
#include "tutorial/quest_main_unit.h"
#include "tutorial/quest_unit.h"
#include "tutorial/second_quest_ui.h"

namespace {
using eng::ui::UiDriver;
using QuestType = AbstractQuest::QuestType;

// A null pointer counts as not shown. The check covers the whole parent chain, so a widget that is
// switched on under a hidden parent reads as hidden too.
bool Shown(const eng::GameObject* object) { return object && object->activeInHierarchy(); }
// The handle is tested before it is followed, so a card part that is not there reads as hidden and
// does not end the test run.
template <class T>
bool Shown(const eng::Handle<T>& widget) {
  return widget && widget->gameObject()->activeInHierarchy();
}

// The tests build up in a fixed order: the level and the keeper first, then quests placed by hand,
// then Open, then clicks and game events, with Frames between an action and the check of what it
// changed. The keeper's slots are the state that the cards show, so a test changes a card by
// changing its slot. Top-ups recorded by the scripted server tell what was paid or charged.
class QuestWindowTest : public test::QuestTest {
 protected:
  // The keeper with its three slots drawn, and the window open over it.
  SecondQuestUI* Open() {
    // A keeper the test has already made is kept, together with the quests placed in it and the
    // level it was made at.
    if (!_keeper) _keeper = MakeKeeper();
    // Tests that place a quest in slot 0 before opening the window rely on this pass leaving that
    // quest where it is.
    _keeper->Pass();
    MainLayerController::ShowWindow(SecondQuestUI::kWindowName);
    Frames(30);
    // The result is null when the window did not come up within the frames above, which is why
    // several tests assert it first.
    return SecondQuestUI::Instance.get();
  }
  // A sale quest for the slot that is complete after count sales.
  void PlaceSale(size_t slot, int count, int rerollTimes = 0) {
    // RerollTimes can be handed over from the quest being replaced, so that the swap does not
    // change what the next reroll costs.
    auto sale = std::make_unique<PerkSellQuest>();
    sale->TargetSellPerks = count;
    sale->RerollTimes = rerollTimes;
    // The keeper takes ownership here, so later reads go through Slot and not through the pointer
    // made above.
    _keeper->SetQuestManually(std::move(sale), slot);
  }
  QuestMainUnit* MainCard() const {
    auto cards = eng::GameObject::FindObjectsOfType<QuestMainUnit>();
    return cards.empty() ? nullptr : cards.front();
  }

  // The scene object owns the component. Reload destroys that object, so its result must be stored
  // here before the keeper is used again.
  DailyQuestController* _keeper = nullptr;
};

// Each card is compared with the slot of the same index, so cards in a wrong order fail even when
// the right three are present.
TEST_F(QuestWindowTest, ShowsACardPerFilledSlotInSlotOrder) {
  SecondQuestUI* window = Open();
  ASSERT_TRUE(window);
  for (int i = 0; i < 3; ++i) {
    QuestUnit* card = window->GetUnit(i);
    ASSERT_TRUE(card) << i;
    EXPECT_EQ(card->_nameTextArea->text(), Slot(static_cast<size_t>(i))->GetName());
    EXPECT_EQ(card->_countTextArea->text(), Slot(static_cast<size_t>(i))->GetCount());
    EXPECT_TRUE(Shown(card->_refreshButton));
  }
  // With three slots the valid indexes are 0 to 2. One past the end and a negative index both give
  // no card.
  EXPECT_FALSE(window->GetUnit(3));
  EXPECT_FALSE(window->GetUnit(-1));
  EXPECT_TRUE(UiDriver::Click(window->_backButton->gameObject()));
  Frames(30);
  EXPECT_FALSE(SecondQuestUI::Instance);
}

// The steps form one chain on slot 0, each starting from the quest the step before left.
// RerollTimes goes 0, 1, 2 while unfinished quests are replaced: the first reroll is free and the
// next costs 500. The third replaces a complete quest, still for 500, and its successor starts at
// 0, so the fourth is free again.
TEST_F(QuestWindowTest, TheFirstRerollIsFreeAndEveryLaterOneCostsFiveHundred) {
  SecondQuestUI* window = Open();
  struct Step {
    bool complete;      // the card's quest is complete before the reroll
    bool priceShown;    // the card shows the price marks
    int64_t sent;       // the top-up the reroll sends, 0 for none
    int successorRerolls;
  } steps[] = {{false, false, 0, 1}, {false, true, -500, 2}, {true, true, -500, 0}, {false, false, 0, 1}};
  PlaceSale(0, 1);
  for (const Step& step : steps) {
    if (step.complete) {
      // The last reroll drew some other quest into the slot. A one-sale quest takes its place with
      // the same RerollTimes, so that a single sale completes it and the price stays as it was.
      PlaceSale(0, 1, Slot(0)->RerollTimes);
      BuildController::OnPerkSell.Raise(1);
    }
    QuestUnit* card = window->GetUnit(0);
    ASSERT_TRUE(card);
    // The card needs a frame to take over the slot's new state before its price marks are read.
    Frames(1);
    EXPECT_EQ(Shown(card->_donateRefreshes[0].get()), step.priceShown);
    // Top-ups add up over the whole test, so the step is judged by the growth since this count.
    const size_t before = TopUps().size();
    ASSERT_TRUE(UiDriver::Click(card->_refreshButton->gameObject()));
    Frames(3);
    const auto sent = TopUps();
    if (step.sent != 0) {
      ASSERT_EQ(sent.size(), before + 1);
      EXPECT_EQ(sent.back(), step.sent);
    } else {
      EXPECT_EQ(sent.size(), before);
    }
    EXPECT_EQ(Slot(0)->RerollTimes, step.successorRerolls);
  }
}

// The quest is placed before the window opens, so the card is filled from it the first time. The
// price marks must be hidden along with the button.
TEST_F(QuestWindowTest, AQuestThatMayNotBeRerolledShowsNoRerollButton) {
  _keeper = MakeKeeper();
  auto tutorial = std::make_unique<BuildingQuest>(1, QuestType::Building, true);
  tutorial->Rerollable = false;
  _keeper->SetQuestManually(std::move(tutorial), 0);
  SecondQuestUI* window = Open();
  EXPECT_FALSE(Shown(window->GetUnit(0)->_refreshButton));
  EXPECT_FALSE(Shown(window->GetUnit(0)->_donateRefreshes[0].get()));
}

TEST_F(QuestWindowTest, ARewardIsPaidOnceAtTheLevelTheCardWasFilledAt) {
  SetLevel(6);
  _keeper = MakeKeeper();
  auto alliance = std::make_unique<AllianceCreateQuest>();
  alliance->TargetAlliances = 1;
  _keeper->SetQuestManually(std::move(alliance), 0);
  SecondQuestUI* window = Open();
  QuestUnit* card = window->GetUnit(0);
  EXPECT_EQ(card->_rewardTextArea->text(), "27000<sprite=28>");
  EXPECT_EQ(card->_getRewardTextArea->text(), "Get 27000<sprite=28>");
  EXPECT_FALSE(Shown(card->_getRewardButton));
  // This event counts as one alliance, which meets the target of 1 and brings up the reward button
  // on the next frame.
  BuildController::OnPerkRegionConnectionResponseGetted.Raise();
  SetLevel(7);  // after the card was filled: it pays what it shows
  Frames(1);
  ASSERT_TRUE(Shown(card->_getRewardButton));
  eng::LogCapture log;
  // Invoke calls the listeners directly, without a pointer click on the button. The second call
  // therefore tests that the claim itself pays once, not that the button has been hidden in time.
  card->_getRewardButton->onClick.Invoke();  // two taps in one frame
  card->_getRewardButton->onClick.Invoke();
  Frames(3);
  EXPECT_EQ(TopUps(), std::vector<int64_t>{27000});
  EXPECT_TRUE(Slot(0)->Awarded);
  EXPECT_EQ(_keeper->GetMainQuest().QuestCount, 1);
  EXPECT_EQ(log.Count("Analytics event Quest_Done"), 1u);
  Frames(1);
  EXPECT_FALSE(Shown(card->_getRewardButton));
  EXPECT_TRUE(Shown(card->_onAwardedEnable[0].get()));
  // Saved at once: a reload keeps the award and the star.
  _keeper = Reload(_keeper);
  EXPECT_TRUE(Slot(0)->Awarded);
  EXPECT_EQ(_keeper->GetMainQuest().QuestCount, 1);
}

// The variable rewarded is the number of quests claimed so far. Each round first checks the stars
// for that number, then completes and claims the quest in the next slot. With 2 claimed, two stars
// show and the main reward is still hidden; with 3, the third star and the reward button appear.
TEST_F(QuestWindowTest, TheMainCardFillsWithStarsPaysOnceAndIsDimmed) {
  SetLevel(3);
  _keeper = MakeKeeper();
  SecondQuestUI* window = Open();
  QuestMainUnit* main = MainCard();
  ASSERT_TRUE(main);
  EXPECT_NE(main->_buttonText->text().find("Get 3000"), std::string::npos);
  for (int rewarded = 0; rewarded <= 3; ++rewarded) {
    Frames(1);
    EXPECT_EQ(Shown(main->_goalOneStarGO.get()), rewarded > 0) << rewarded;
    EXPECT_EQ(Shown(main->_goalSecondStarGO.get()), rewarded > 1) << rewarded;
    EXPECT_EQ(Shown(main->_goalThirdStarGO.get()), rewarded > 2) << rewarded;
    EXPECT_EQ(Shown(main->_getRewardButton), rewarded > 2) << rewarded;
    // The last round only checks, since there is no fourth slot to fill.
    if (rewarded == 3) break;
    PlaceSale(static_cast<size_t>(rewarded), 1);
    BuildController::OnPerkSell.Raise(1);
    Frames(1);
    ASSERT_TRUE(UiDriver::Click(window->GetUnit(rewarded)->_getRewardButton->gameObject())) << rewarded;
  }
  // The dimmer is checked as off before the claim, so that its showing afterwards can be put down
  // to the claim.
  EXPECT_FALSE(Shown(main->_completeDimmer.get()));
  const size_t before = TopUps().size();
  ASSERT_TRUE(UiDriver::Click(main->_getRewardButton->gameObject()));
  main->_getRewardButton->onClick.Invoke();
  Frames(3);
  ASSERT_EQ(TopUps().size(), before + 1);
  EXPECT_EQ(TopUps().back(), MainQuest::kReward);
  EXPECT_TRUE(Shown(main->_completeDimmer.get()));
  _keeper = Reload(_keeper);
  EXPECT_TRUE(_keeper->GetMainQuest().IsTaken);
}

TEST_F(QuestWindowTest, HelpButtonsNameTheirHintAndOnlyCloseTheWindow) {
  struct Case {
    QuestType kind;
    const char* help;  // none: no help button
  } cases[] = {{QuestType::Building, "HelpForBuildingTutorial"},
               {QuestType::AllianceCreate, "HelpForCreateAlliance"},
               {QuestType::AllianceMineCreate, "HelpForCreateAllianceWithMe"},
               {QuestType::BuildingSpec, nullptr},
               {QuestType::PerkSell, nullptr}};
  for (const Case& c : cases) {
    // One keeper serves all the cases. Each case replaces the quest in slot 0 and opens the window
    // again, so the card is filled for the new kind.
    if (!_keeper) _keeper = MakeKeeper();
    // The draw function returns the lowest value of each range, which keeps the quest the same
    // from run to run.
    _keeper->SetQuestManually(DailyQuestController::MakeQuest(c.kind, 4, [](int min, int) { return min; }), 0);
    SecondQuestUI* window = Open();
    ASSERT_TRUE(window);
    QuestUnit* card = window->GetUnit(0);
    ASSERT_EQ(Shown(card->GetHelpButton()->gameObject()), c.help != nullptr) << AbstractQuest::TypeName(c.kind);
    if (!c.help) {
      // A card without a help button cannot close the window by it, so the HUD is shown instead
      // and the next case starts from a newly opened window.
      MainLayerController::ShowWindow("MainHUD");
      Frames(30);
      continue;
    }
    eng::LogCapture log;
    ASSERT_TRUE(UiDriver::Click(card->GetHelpButton()->gameObject()));
    Frames(30);
    EXPECT_TRUE(log.Contains(std::string("Analytics event ") + c.help)) << c.help;
    EXPECT_FALSE(SecondQuestUI::Instance) << c.help;
  }
}

}  // namespace
