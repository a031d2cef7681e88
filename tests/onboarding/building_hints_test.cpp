// The building hints: the hand from the build button to the goal's buy button and the ends of that hint, the
// marker hints' ends and their 20-second gap, the reward hint's target, and the quest cards that start them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/extentions.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "hud/building_hud_unit.h"
#include "hud/main_building_hud.h"
#include "hud/main_main_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tests/onboarding/own_buildings.h"
#include "tutorial/build_marker_simple_tutorial.h"
#include "tutorial/build_upgrade_tutorial.h"
#include "tutorial/counting_quests.h"
#include "tutorial/daily_quest_controller.h"
#include "tutorial/help_for_building_tutorial.h"
#include "tutorial/quest_unit.h"
#include "tutorial/second_quest_ui.h"
#include "tutorial/sell_to_transport_center_hint.h"
#include "world/build_point.h"
#include "world/building_marker.h"

namespace {

using test::ScriptedTransport;
using Kind = BuildingMarker::ActualType;

// Starts hints through a tutorial machine and counts how they end in _done and _failed. The
// catalog of two types gives the prices on which the affordability cases rest: kiosk at 1000 is
// the cheapest, tower costs 9000. Buildings, markers and windows come from the shared helpers, and
// most tests repeat TearDown and SetUp so that each case starts anew.
class BuildingHintsTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    MakeHand();
    // Zeroed here because cases call SetUp again on the same object, where the initial values of
    // the members no longer apply.
    _done = _failed = 0;
    BuildsCatalogController::Response types;
    ASSERT_TRUE(eng::json::Read(R"({"data":{"buildTypes":[
      {"_id":"kiosk","name":"Kiosk","price":1000,"perks":{"positive":[],"negative":[]}},
      {"_id":"tower","name":"Tower","price":9000,"perks":{"positive":[],"negative":[]}}]}})", types).clean);
    BuildsCatalogController::SetBuildsCatalog(types);
    _builds = std::make_unique<test::OwnBuildings>();
  }
  void TearDown() override {
    _builds.reset();
    // The response and the list of types are static and outlive the test, so both are emptied.
    BuildsCatalogController::BuildsCatalogResponse = {};
    BuildsCatalogController::AllBuilds.Clear();
    OnboardingTest::TearDown();
  }
  static void ShowHud() {
    // Also the way back from another window of the main layer: showing the HUD is what closes the
    // store in the buy button test.
    MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    Frames(30);
  }
  template <class T>
  T* StartUnit(const std::string& name) {
    TutorialMachine* machine = MakeMachine();
    auto* unit = AddUnit<T>(machine, name);
    FinishStartUp();
    Frames(2);
    // Started by name, so the unit's own CanStart is not what the test waits for. No frame runs
    // after this, so a caller can still set up the unit before its first step.
    machine->SetTutorialInstantly(name, [this] { ++_done; }, [this] { ++_failed; });
    return unit;
  }

  std::unique_ptr<test::OwnBuildings> _builds;
  int _done = 0, _failed = 0;
};

TEST_F(BuildingHintsTest, TheBuildingHintEndsTwoFramesInWhenThePlayerCannotAffordItsGoal) {
  struct Case {
    const char* name;
    std::optional<std::string> goal;
    int64_t balance;
    bool ends;
  };
  // Each pair stands on both sides of a price: without a goal the kiosk's 1000 counts, with the
  // tower as the goal its 9000. A balance equal to the price is enough.
  const std::vector<Case> cases{{"the cheapest type without a goal", {}, 999, true},
                                {"enough for the cheapest type", {}, 1000, false},
                                {"the goal's price", "tower", 8999, true},
                                {"enough for the goal", "tower", 9000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Set after SetUp and before the start, since the hint compares it with the price soon after
    // it begins.
    LoginController::LoginResponse.data.balance = c.balance;
    ShowHud();
    TutorialMachine* machine = MakeMachine();
    auto* unit = AddUnit<HelpForBuildingTutorial>(machine, "HelpForBuildingTutorial");
    // StartUnit is not used here: the goal has to be set, and CanStart checked, before the machine
    // starts the hint.
    if (c.goal) unit->SetGoalBuild(*c.goal);
    FinishStartUp();
    Frames(2);
    EXPECT_FALSE(unit->CanStart()) << "started only by name";
    machine->SetTutorialInstantly("HelpForBuildingTutorial", [this] { ++_done; }, [this] { ++_failed; });
    // After one frame the hint runs in every case; the check of the balance takes effect within
    // the next two. Looking just at the end would miss a hint that never started.
    Frames(1);
    EXPECT_TRUE(unit->IsRunNow());
    Frames(2);
    EXPECT_EQ(unit->IsRunNow(), !c.ends);
    EXPECT_EQ(_failed, c.ends ? 1 : 0);
  }
}

TEST_F(BuildingHintsTest, TheHandGoesFromTheBuildButtonToTheGoalsBuyButtonWhichStandsFirstAndEndsWithTheStore) {
  // More than either price, so the hint cannot end for want of money and the store decides its
  // end.
  LoginController::LoginResponse.data.balance = 20000;
  ShowHud();
  auto* unit = StartUnit<HelpForBuildingTutorial>("HelpForBuildingTutorial");
  // Still before the hint's first frame, as StartUnit runs none after the start.
  unit->SetGoalBuild("tower");
  Frames(40);
  ASSERT_TRUE(HandAt());
  EXPECT_EQ(*HandAt(), Extentions::TrueCenter(MainMainHUD::Instance->GetBuildButton()));
  // Goes through the UI driver, so the button has to be reachable by a real click; the store then
  // opens by the button's own handler.
  ASSERT_TRUE(eng::ui::UiDriver::Click(MainMainHUD::Instance->GetBuildButton()->gameObject()));
  Frames(40);
  ASSERT_TRUE(MainBuildingHUD::Instance);
  const std::vector<BuildingHUDUnit*> cards = MainBuildingHUD::Instance->ActualUnits();
  ASSERT_FALSE(cards.empty());
  // The catalog lists the kiosk first, so the tower in front shows that the goal was moved there.
  EXPECT_EQ(cards.front()->GetCatalogItem()._id.Text(), "tower");
  ASSERT_TRUE(HandAt());
  EXPECT_EQ(*HandAt(), Extentions::TrueCenter(MainBuildingHUD::Instance->GetBuyButton("tower")));
  EXPECT_TRUE(unit->IsRunNow());
  ShowHud();
  EXPECT_FALSE(unit->IsRunNow()) << "the store closed";
  EXPECT_EQ(_failed, 1) << "the hint never reports done";
  EXPECT_EQ(_done, 0);
}

TEST_F(BuildingHintsTest, TheMarkerHintIsDoneWhenItsMarkerChangesKindAndFailsWhenAWindowOpens) {
  struct Case {
    const char* name;
    bool openWindow;
  };
  for (const Case& c : {Case{"the marker changes kind", false}, Case{"a window opens", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    _builds->Place("a", 1, {.linked = true});
    // Two buildings stand on the map and the second gets the marker's kind, so a hand on the first
    // would be caught.
    BuildPoint* point = _builds->Place("b", 2, {.linked = true});
    ShowHud();
    BuildingMarker* marker = point->GetBuildingMarker();
    ASSERT_NE(marker, nullptr);
    // Set before the start, as the hint needs a marker of its kind to point at.
    marker->SetActualType(Kind::Level);
    auto* unit = StartUnit<BuildMarkerSimpleTutorial>("BuildMarkerSimpleTutorial");
    Frames(3);
    ASSERT_TRUE(unit->IsRunNow());
    ASSERT_TRUE(HandAt());
    // The hand stands 5 units above the marker, unlike the reward hint's, which is at the marker
    // itself.
    EXPECT_EQ(*HandAt(), marker->transform()->position() + eng::Vector3(0, 5, 0));
    if (c.openWindow)
      PopUpLayerController::ShowWindow("MenuUI");
    else
      marker->SetActualType(Kind::None);
    Frames(3);
    EXPECT_FALSE(unit->IsRunNow());
    EXPECT_EQ(_done, c.openWindow ? 0 : 1);
    EXPECT_EQ(_failed, c.openWindow ? 1 : 0);
  }
}

TEST_F(BuildingHintsTest, TheMarkerHintsStartOnACalmHudWithTheirKindAndTheLevelHintWaitsTwentySecondsBetweenStarts) {
  BuildPoint* point = _builds->Place("a", 1, {.linked = true});
  BuildingMarker* marker = point->GetBuildingMarker();
  ASSERT_NE(marker, nullptr);
  ShowHud();
  TutorialMachine* machine = MakeMachine();
  auto* level = AddUnit<BuildMarkerSimpleTutorial>(machine, "BuildMarkerSimpleTutorial");
  auto* sell = AddUnit<SellToTransportCenterTutorial>(machine, "SellToTransportCenterTutorial");
  marker->SetActualType(Kind::Level);
  EXPECT_FALSE(level->CanStart()) << "the windows changed within 10 s";
  // Together with the half second in ShowHud this is 10.5 s, just past the calm time.
  Frames(60 * 10);
  EXPECT_TRUE(level->CanStart());
  EXPECT_FALSE(sell->CanStart()) << "no full warehouse";
  // A marker has one kind at a time, so this change lets the sell hint start and stops the level
  // hint in the same step.
  marker->SetActualType(Kind::FullProducts);
  EXPECT_TRUE(sell->CanStart()) << "no calm time of its own";
  EXPECT_FALSE(level->CanStart());

  marker->SetActualType(Kind::Level);
  // Started directly, without the machine and with empty callbacks; the 20 s count from here.
  level->StartTutorial({}, {});
  Frames(2);
  marker->SetActualType(Kind::None);
  Frames(2);
  EXPECT_FALSE(level->IsRunNow());
  // The kind is put back so that only the gap between starts can hold the hint. The check after 19
  // s falls about 19.1 s after the start, the next about 21.1 s after it.
  marker->SetActualType(Kind::Level);
  Frames(60 * 19);
  EXPECT_FALSE(level->CanStart()) << "within 20 s of its last start";
  Frames(60 * 2);
  EXPECT_TRUE(level->CanStart());
  PopUpLayerController::ShowWindow("MenuUI");
  Frames(30);
  EXPECT_FALSE(level->CanStart()) << "a second window";
}

TEST_F(BuildingHintsTest, TheRewardHintTargetsAFinishedBuildingWithARewardUntilItIsTaken) {
  struct Case {
    const char* name;
    bool underConstruction;
  };
  for (const Case& c : {Case{"finished", false}, Case{"still under construction", true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    BuildPoint* point = _builds->Place("a", 1, {.linked = true});
    BuildsController::Build record = *BuildsController::AllBuilds.Find("a");
    record.reward = BuildsController::Build::Reward{100, 10};
    // Both cases have the same reward and differ in this alone, so it must be what takes the
    // building out of the targets.
    if (c.underConstruction) record.building = BuildsController::Build::Building{60, 0, 60, 50};
    BuildsController::UpdateBuild(record);
    ShowHud();
    TutorialMachine* machine = MakeMachine();
    auto* unit = AddUnit<BuildUpgradeTutorial>(machine, "BuildUpgradeTutorial");
    // Looks at the reward and not at the construction, so it is true in both cases. A hint that
    // may start can therefore still end as failed for lack of a target.
    EXPECT_TRUE(unit->CanStart()) << "any pending reward";
    FinishStartUp();
    Frames(2);
    machine->SetTutorialInstantly("BuildUpgradeTutorial", [this] { ++_done; }, [this] { ++_failed; });
    Frames(3);
    if (c.underConstruction) {
      EXPECT_FALSE(unit->IsRunNow()) << "no target";
      EXPECT_EQ(_failed, 1);
      continue;
    }
    ASSERT_TRUE(unit->IsRunNow());
    ASSERT_TRUE(HandAt());
    EXPECT_EQ(*HandAt(), point->GetBuildingMarker()->transform()->position());
    // The local record still holds the other values, so the update takes away the reward and
    // nothing else.
    record.reward.reset();
    BuildsController::UpdateBuild(record);
    Frames(2);
    EXPECT_FALSE(unit->IsRunNow());
    EXPECT_EQ(_done, 1);
  }
}

TEST_F(BuildingHintsTest, AQuestCardsHelpStartsItsHintByNameAndABuildingSpecCardSetsTheGoal) {
  // Above the tower's 9000, or the hint would end by its price check before the last lines look at
  // it.
  LoginController::LoginResponse.data.balance = 20000;
  TutorialMachine* machine = MakeMachine();
  auto* hint = AddUnit<HelpForBuildingTutorial>(machine, "HelpForBuildingTutorial");
  FinishStartUp();
  Frames(2);
  eng::GameObject::Create("Quests")->AddComponent<DailyQuestController>();
  ASSERT_TRUE(DailyQuestController::Instance);
  DailyQuestController::Instance->Pass();
  // Two cards of another kind before it: the last card of a building type names the goal.
  for (size_t slot : {0u, 1u})
    DailyQuestController::Instance->SetQuestManually(
        DailyQuestController::MakeQuest(AbstractQuest::QuestType::PerkSell, 2, [](int min, int) { return min; }), slot);
  auto quest = std::make_unique<BuildingSpecQuest>();
  quest->TargetBuildId = "tower";
  // Ownership passes to the controller, so the local pointer is empty from here on. Slot 2 is the
  // card read below.
  DailyQuestController::Instance->SetQuestManually(std::move(quest), 2);
  MainLayerController::ShowWindow(SecondQuestUI::kWindowName);
  Frames(30);
  ASSERT_TRUE(SecondQuestUI::Instance);
  QuestUnit* card = SecondQuestUI::Instance->GetUnit(2);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->GetHelpButton()->gameObject()->activeInHierarchy()) << "the machine holds the hint";
  // Checked before the click: showing the card has already set the goal, and the help button just
  // starts the hint.
  EXPECT_EQ(hint->_goalBuildId, "tower");
  ASSERT_TRUE(eng::ui::UiDriver::Click(card->GetHelpButton()->gameObject()));
  Frames(30);
  EXPECT_FALSE(SecondQuestUI::Instance) << "the window closes";
  EXPECT_EQ(machine->CurrentTutorial(), hint);
  // 30 frames after the click the hint is past its early check of the balance, so it runs with a
  // goal the player can pay for.
  EXPECT_TRUE(hint->IsRunNow());
}

}  // namespace
