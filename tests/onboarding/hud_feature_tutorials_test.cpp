// The HUD's feature tutorials (quests, daily reward, rating board, heat maps, street extension): their start
// gates, the watchers that complete them for good on a foreign window, the heat-map lesson's steps, and the
// quests lesson's quest, button and card.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "hud/informations_maps_hud.h"
#include "hud/main_main_hud.h"
#include "screens/pop_up_leader_board.h"
#include "screens/pop_up_level_up.h"
#include "screens/pop_up_menu_ui.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/counting_quests.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/daily_reward_tutorial.h"
#include "tutorial/forpes_tutorial.h"
#include "tutorial/hand_points.h"
#include "tutorial/heat_maps_tutorial.h"
#include "tutorial/quest_unit.h"
#include "tutorial/quests_tutorial.h"
#include "tutorial/second_quest_ui.h"
#include "tutorial/street_longer_tutorial.h"
#include "tutorial/tutor_pop_up_curator.h"
#include "tutorial/tutor_pop_up_mask.h"

namespace {

using Scenario = MainTutorialController::TutorScenario;
using test::ScriptedTransport;
using eng::ui::UiDriver;

constexpr int64_t kNow = 1000;  // the server's time in every reply

// SetUp leaves the level and the street segments open, so each test calls SetLevel after it and
// before a unit is made. The hand is built after the base set-up, which loads the scene.
class HudFeatureTutorialsTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    MakeHand();
  }
  void TearDown() override {
    // The query is static and outlives the fixture. Clearing it brings back the "not known yet"
    // state, on which the row with unknown segments depends.
    Permissions::SetOpenedSegmentsQuery({});
    OnboardingTest::TearDown();
  }
  // The level, also in the profile that the saves' replies bring back; once a case.
  void SetLevel(int level) {
    LoginController::LoginResponse.data.level = level;
    LoginController::LoginResponse.timestamp = kNow;
    LoginController::SetLoginResponse(LoginController::LoginResponse);
    // The reply carries kNow too, so a save made in the middle of a lesson does not shift the
    // server's time against the stored save times.
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token","balance":5000,"level":)" +
                                                           std::to_string(level) + "}",
                                                       kNow));
  }
  // The player has opened that many street segments.
  static void OpenedSegments(int count) {
    // The count is captured by value because the query is called long after this function has
    // returned.
    Permissions::SetOpenedSegmentsQuery([count] { return std::optional<int>(count); });
  }
  // A save of another scenario at that server time.
  static void LastSaveAt(int64_t time) { StoreSteps({{3, 100, true, time}}); }
  // The HUD takes the place of the main layer's current window, so the tests also use this to
  // close the information map or the quest window. ShowPopUp, in contrast, adds a window over the
  // main layer.
  static void ShowHud() {
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(30);
  }
  static void ShowPopUp(const char* name) {
    PopUpLayerController::ShowWindow(name);
    Frames(30);
  }
  // The unit is added before the start-up is marked done, so it is in place when the machine may
  // first choose one. Five frames are enough because these lessons start without a search. The
  // unit comes back even if it did not start, so callers assert IsRunNow.
  template <class T>
  T* StartUnit(const std::string& name) {
    TutorialMachine* machine = MakeMachine();
    auto* unit = AddUnit<T>(machine, name);
    FinishStartUp();
    for (int frame = 0; frame < 5 && !unit->IsRunNow(); ++frame) Frames(1);
    return unit;
  }
  // Answers the curator's message when it shows that key; false when another or none shows.
  static bool Answer(const char* key) { return AnswerCurator(key, 60 * 5); }
};

TEST_F(HudFeatureTutorialsTest, EachUnitStartsOnlyWithinItsGates) {
  struct Case {
    const char* name;
    int level;
    std::optional<int> segments;  // opened street segments; none: not known yet
    std::vector<const char*> windows;  // main layer first
    int64_t lastSave;
    std::optional<int> completed;  // a scenario stored as completed
    bool quests, forpes, heatMaps, street;
  };
  // Rows come in pairs around each limit. Quests start at level 2 and ignore recent saves, but not
  // a pop-up such as the level-up card. The rating needs level 4 and 30 s since the last save, and
  // accepts the menu. The street needs level 5, the HUD, no menu and a segment to open: 1 opened
  // passes, 2 or unknown do not. For the map, 29 s after a save is too soon and 31 s is enough.
  const std::vector<Case> cases{
      {"level 1 on the HUD", 1, 1, {"MainHUD"}, 0, {}, false, false, false, false},
      {"level 2 on the HUD", 2, 1, {"MainHUD"}, 0, {}, true, false, false, false},
      {"level 2 with a level-up card", 2, 1, {"MainHUD", "LevelUpMessage"}, 0, {}, false, false, false, false},
      {"quests completed", 2, 1, {"MainHUD"}, 0, 18, false, false, false, false},
      {"quests need no calm", 2, 1, {"MainHUD"}, kNow - 5, {}, true, false, false, false},
      {"level 4 with the menu", 4, 1, {"MainHUD", "MenuUI"}, 0, {}, false, true, false, false},
      {"rating within 30 s of a save", 4, 1, {"MainHUD"}, kNow - 25, {}, true, false, false, false},
      {"rating completed", 4, 1, {"MainHUD"}, 0, 17, true, false, false, false},
      {"level 5 with a segment to open", 5, 1, {"MainHUD", "LevelUpMessage"}, 0, {}, false, true, false, true},
      {"level 5, both segments open", 5, 2, {"MainHUD"}, 0, {}, true, true, false, false},
      {"level 5, segments unknown", 5, {}, {"MainHUD"}, 0, {}, true, true, false, false},
      {"street within 30 s of a save", 5, 1, {"MainHUD"}, kNow - 25, {}, true, false, false, false},
      {"street without the HUD", 5, 1, {}, 0, {}, true, true, false, false},
      {"street with the menu", 5, 1, {"MainHUD", "MenuUI"}, 0, {}, false, true, false, false},
      {"street completed", 5, 1, {"MainHUD"}, 0, 14, true, true, false, false},
      {"the information map", 1, 1, {"InformationMaps"}, 0, {}, false, false, true, false},
      {"the map within 30 s of a save", 1, 1, {"InformationMaps"}, kNow - 29, {}, false, false, false, false},
      {"the map, 31 s after a save", 1, 1, {"InformationMaps"}, kNow - 31, {}, false, false, true, false},
      {"heat maps completed", 1, 1, {"InformationMaps"}, 0, 13, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetLevel(c.level);
    // With no number given the query stays cleared, which is not the same as a query that answers
    // 0.
    if (c.segments) OpenedSegments(*c.segments);
    // The save time sits on scenario 3, which none of these units owns, so the 30 s count from a
    // save of any scenario. A completed record gets time 0, so it blocks by being completed and
    // not by being recent.
    std::vector<Scenario> records{{3, 100, true, c.lastSave}};
    if (c.completed) records.push_back({*c.completed, 2, true, 0});
    StoreSteps(records);
    for (size_t i = 0; i < c.windows.size(); ++i) {
      if (i == 0)
        MainLayerController::ShowWindow(c.windows[i]);
      else
        PopUpLayerController::ShowWindow(c.windows[i]);
    }
    Frames(30);
    // No frame runs once the units are added, so the machine cannot start one of them and thereby
    // change the answer of the next.
    TutorialMachine* machine = MakeMachine();
    EXPECT_EQ(AddUnit<QuestsTutorial>(machine, "Quests")->CanStart(), c.quests);
    EXPECT_EQ(AddUnit<ForpesTutorial>(machine, "Forpes")->CanStart(), c.forpes);
    EXPECT_EQ(AddUnit<HeatMapsTutorial>(machine, "HeatMaps")->CanStart(), c.heatMaps);
    EXPECT_EQ(AddUnit<StreetLongerTutorial>(machine, "Street")->CanStart(), c.street);
    EXPECT_FALSE(AddUnit<DailyRewardTutorial>(machine, "DailyReward")->CanStart()) << "a placeholder";
  }
}

TEST_F(HudFeatureTutorialsTest, AForeignWindowCompletesTheLessonForGoodWhileItsOwnWindowsDoNot) {
  struct Case {
    const char* name;
    int level;
    const char* screen;   // the main layer's window it starts on
    const char* allowed;  // a pop-up it goes on with
    // The units have different types, so each row wraps its own StartUnit call and returns the
    // common base.
    std::function<RootTutorialUnit*()> start;
  };
  // Each level is the lowest at which that lesson starts in the gates table: 2, 4, 5 and 1. The
  // heat maps run over their own map window, so their allowed pop-up is the gesture window instead
  // of the level-up card.
  const std::vector<Case> cases{
      {"quests", 2, "MainHUD", "LevelUpMessage", [this]() -> RootTutorialUnit* { return StartUnit<QuestsTutorial>("Quests"); }},
      {"rating", 4, "MainHUD", "LevelUpMessage", [this]() -> RootTutorialUnit* { return StartUnit<ForpesTutorial>("Forpes"); }},
      {"street", 5, "MainHUD", "LevelUpMessage", [this]() -> RootTutorialUnit* { return StartUnit<StreetLongerTutorial>("Street"); }},
      {"heat maps", 1, "InformationMaps", "TutorPopUpGesture", [this]() -> RootTutorialUnit* { return StartUnit<HeatMapsTutorial>("HeatMaps"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetLevel(c.level);
    // One opened segment leaves one to open, as the street lesson requires. The other three do not
    // depend on it.
    OpenedSegments(1);
    MainLayerController::ShowWindow(c.screen);
    Frames(30);
    RootTutorialUnit* unit = c.start();
    ASSERT_TRUE(unit->IsRunNow());
    Frames(60 * 3);  // past every watcher's first wait
    // The allowed pop-up comes first, which shows that the kind of window ends a lesson and not
    // just any change of windows.
    ShowPopUp(c.allowed);
    ASSERT_TRUE(unit->IsRunNow()) << "its own windows keep it going";
    EXPECT_FALSE(MainTutorialController::GetScenarioCompleted(unit->MyScenarioId()));
    // The menu is foreign to all four once they run. The rating lesson can start with the menu
    // already open, yet opening it during the run ends the lesson.
    ShowPopUp("MenuUI");
    Frames(10);
    EXPECT_FALSE(unit->IsRunNow());
    const std::vector<int> saved = SavedSteps(unit->MyScenarioId());
    // This has to be asserted before back(), which is undefined on an empty vector. Only the last
    // save is compared, since a lesson may have saved earlier steps by now.
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved.back(), unit->MyScenarioLastStep());
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(unit->MyScenarioId())) << "never to start again";
    EXPECT_FALSE(unit->CanStart());
  }
}

TEST_F(HudFeatureTutorialsTest, TheHeatMapLessonSavesFourAndSevenWhenAModeIsChosenOrTheMapCloses) {
  struct Case {
    const char* name;
    std::optional<int> closeAt;  // the step whose mode button the map is closed at; none: both modes chosen
    std::vector<int> saved;
  };
  // Steps 4 and 7 are saved whether the mode is chosen or the map is closed at it. Closing at the
  // money mode then jumps from 4 to 8, without 5 and 7. Closing at the alliance mode gives the
  // same list as a full run, as only the last message is left out.
  const std::vector<Case> cases{{"both modes chosen", {}, {1, 2, 4, 5, 7, 8}},
                                {"closed at the money mode", 4, {1, 2, 4, 8}},
                                {"closed at the alliance mode", 7, {1, 2, 4, 5, 7, 8}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetLevel(1);
    MainLayerController::ShowWindow(InformationsMapsHUD::kWindowName);
    Frames(30);
    auto* unit = StartUnit<HeatMapsTutorial>("HeatMaps");
    ASSERT_TRUE(Answer("tutorial_13_1_curator_value"));
    ASSERT_TRUE(Answer("tutorial_13_2_curator_value"));
    Frames(30);
    InformationsMapsHUD* map = InformationsMapsHUD::Instance.get();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(HandAt());
    EXPECT_EQ(*HandAt(), map->GetMoneyBalanceTriggerButton()->transform()->position());
    // Going to the HUD closes the map, so the map pointer must not be used after either of these
    // calls.
    if (c.closeAt == 4) {
      ShowHud();
    } else {
      ASSERT_TRUE(UiDriver::Click(map->GetMoneyBalanceTriggerButton()->gameObject()));
      ASSERT_TRUE(Answer("tutorial_13_3_curator_value"));
      Frames(30);
      ASSERT_TRUE(HandAt());
      EXPECT_EQ(*HandAt(), map->GetPerkPairingTriggerButton()->transform()->position());
      if (c.closeAt == 7) {
        ShowHud();
      } else {
        ASSERT_TRUE(UiDriver::Click(map->GetPerkPairingTriggerButton()->gameObject()));
        ASSERT_TRUE(Answer("tutorial_13_4_curator_value"));
      }
    }
    Frames(30);
    EXPECT_FALSE(unit->IsRunNow());
    EXPECT_EQ(SavedSteps(13), c.saved);
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(13));
  }
}

TEST_F(HudFeatureTutorialsTest, TheQuestsLessonGivesItsQuestOnceThenLeadsToTheQuestsButtonAndTheFirstCardsHelp) {
  // Stored step 0 is a first run, in which the lesson puts its quest into the first slot. Step 1
  // means that this was already done, so the run must leave the slot alone.
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    TearDown();
    SetUp();
    SetLevel(2);
    StoreSteps({{18, stored, false, 0}});
    eng::GameObject::Create("Quests")->AddComponent<DailyQuestController>();
    ASSERT_TRUE(DailyQuestController::Instance);
    DailyQuestController::Instance->Pass();
    // This pointer is only compared by address later. In a first run the lesson replaces the slot,
    // so the quest it points to may be gone by then.
    const AbstractQuest* drawn = (*DailyQuestController::GetAbstractQuests())[0].get();
    ShowHud();
    auto* unit = StartUnit<QuestsTutorial>("Quests");
    ASSERT_TRUE(unit->IsRunNow());
    Frames(60 * 2);
    EXPECT_FALSE(TutorPopUpCurator::Instance) << "it waits 3 s first";
    ASSERT_TRUE(Answer("tutorial_18_1_curator_value"));
    Frames(60);  // past the message's fade-out
    const AbstractQuest* first = (*DailyQuestController::GetAbstractQuests())[0].get();
    if (stored == 0) {
      // The cast gives null for any other kind of quest, so the assertion also proves that the
      // lesson's own building quest is in the slot.
      const auto* quest = dynamic_cast<const BuildingQuest*>(first);
      ASSERT_NE(quest, nullptr);
      EXPECT_EQ(quest->TargetBuilds, 8);
      EXPECT_TRUE(quest->Special);
      EXPECT_FALSE(quest->Rerollable);
      EXPECT_EQ(SavedSteps(18), std::vector<int>{1});
    } else {
      EXPECT_EQ(first, drawn) << "a repeated run keeps the slot";
      EXPECT_TRUE(SavedSteps(18).empty());
    }
    ASSERT_TRUE(HandAt());
    EXPECT_EQ(*HandAt(), ScreenCenterOf(MainMainHUD::Instance->GetQuestsButton()->gameObject()));

    ASSERT_TRUE(UiDriver::Click(MainMainHUD::Instance->GetQuestsButton()->gameObject()));
    Frames(60);
    // The saves are 1 and 2 in a first run but only 2 in a repeated one, so the last is compared.
    // The scenario is completed by this click, although the unit runs on to explain the card.
    EXPECT_EQ(SavedSteps(18).back(), 2);
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(18));
    ASSERT_TRUE(SecondQuestUI::Instance);
    QuestUnit* card = SecondQuestUI::Instance->GetUnit(0);
    ASSERT_NE(card, nullptr);
    TutorPopUpMask* mask = AbstractWindow::GetWindowByType<TutorPopUpMask>();
    ASSERT_NE(mask, nullptr);
    // The mask frames the whole card while the hand points at the help button inside it.
    EXPECT_EQ(mask->_rectTrans.get(), card->transform());
    ASSERT_TRUE(HandAt());
    EXPECT_EQ(*HandAt(), Extentions::TrueCenter(card->GetHelpButton()));
    ASSERT_TRUE(unit->IsRunNow());

    ShowHud();
    EXPECT_FALSE(unit->IsRunNow()) << "done when the quest window closes";
  }
}

}  // namespace
