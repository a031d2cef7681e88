// The soft tutorial: its triggers, the HUD buttons it opens for completed scenarios, its polling loop and a
// script started again after an interruption.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/builds_controller.h"
#include "hud/main_perking_hud.h"
#include "tests/onboarding/own_buildings.h"
#include "tests/tutorial_scripted/scripted_fixture.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "tutorial_scripted/soft_tutorial_controller.h"
#include "tutorial_scripted/soft_tutorial_scripts.h"

namespace {

using test::OwnBuildings;

TEST(SoftTutorialTriggers, TheMoneyHourLiesStrictlyBetweenAQuarterAndThreeTenthsOfTheDay) {
  struct Case {
    double time;
    bool fires;
  };
  for (const Case& c : std::vector<Case>{{0.25, false}, {0.27, true}, {0.3, false}, {0.2, false}, {1.27, true}})
    EXPECT_EQ(SoftTutorialController::MoneyHour(c.time), c.fires) << c.time;
}

class SoftTutorialTest : public test::ScriptedTutorialTest {
 protected:
  void TearDown() override {
    BuildPoint::SelectedBuildedBuild = {};
    // Only the building test fills _builds; for the others this reset does nothing. It comes after
    // the selection is cleared, since the selected point belongs to a building placed through it.
    _builds.reset();
    ScriptedTutorialTest::TearDown();
  }
  // The component lives on its new game object, so the returned pointer is not the caller's to
  // delete.
  SoftTutorialController* MakeSoft() { return eng::GameObject::Create("Soft")->AddComponent<SoftTutorialController>(); }
  // Writes a completed record for each listed id; an empty list stores no record at all.
  static void StoreCompleted(const std::vector<int>& ids) {
    std::vector<MainTutorialController::TutorScenario> records;
    for (int id : ids) records.push_back({id, 5, true, 0});
    StoreSteps(records);
  }

  std::optional<OwnBuildings> _builds;
};

// The trigger needs an open panel, a finished building, needs, and no supplier. A missing timer
// and a timer at 100 % both count as finished.
TEST_F(SoftTutorialTest, ABuildingWithoutSupplierFiresScenarioFourOnlyWhenFinished) {
  struct Case {
    const char* name;
    std::optional<int> progress;  // none: no construction timer
    OwnBuildings::State state;
    bool fires;
  };
  const std::vector<Case> cases{
      {"finished, no supplier", std::nullopt, {}, true},
      {"construction at 100 %", 100, {}, true},
      {"under construction", 50, {}, false},
      {"with a supplier", std::nullopt, {.linked = true}, false},
      {"without needs", std::nullopt, {.needs = false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    _builds.emplace();
    BuildPoint* point = _builds->Place("b1", 1, c.state);
    BuildsController::Build record = *BuildsController::AllBuilds.Find("b1");
    // Start and finish are 0 in each timer, so the finish time is long past even at 50 %. That
    // case must still not fire, which shows that progress decides here.
    if (c.progress) record.building = BuildsController::Build::Building{120, 0, 0, *c.progress};
    BuildsController::UpdateBuild(record);
    // Checked before the building is selected and its panel shown: an unsupplied building alone
    // must not fire the trigger.
    EXPECT_FALSE(SoftTutorialController::PanelOfBuildingWithoutSupplier()) << "no panel open";
    BuildPoint::SelectedBuildedBuild = point;
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    Frames(30);
    ASSERT_TRUE(MainPerkingHUD::Instance);
    EXPECT_EQ(SoftTutorialController::PanelOfBuildingWithoutSupplier(), c.fires);
  }
}

// Scenario 5 opens the journal button and scenario 6 the profile button, each on its own.
TEST_F(SoftTutorialTest, TheStartOpensTheHudButtonsOfCompletedScenarios) {
  struct Case {
    std::vector<int> completed;
    bool journal, profile;  // the profile button is usable anyway outside a tutorial
  };
  const std::vector<Case> cases{{{}, false, false}, {{5}, true, false}, {{6}, false, true}, {{5, 6}, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.completed));
    TearDown();
    SetUp();
    ASSERT_TRUE(ShowMainHud());
    MainMainHUD::SetMainHudCondition("Scenario_0");  // the journal button hidden
    StoreCompleted(c.completed);
    MakeSoft()->CheckTutorAndStart();
    Frames(60);  // the loop shows the main HUD anew
    MainMainHUD* hud = MainMainHUD::Instance.get();
    // The HUD and both buttons are checked for null together, because the lines below dereference
    // them.
    ASSERT_TRUE(hud && hud->GetJournalButton() && hud->GetExpandedProfileButton());
    EXPECT_EQ(hud->GetJournalButton()->gameObject()->activeSelf(), c.journal);
    // Only the open state is checked: a usable profile button proves nothing when scenario 6 is
    // not completed.
    if (c.profile) {
      EXPECT_TRUE(hud->GetExpandedProfileButton()->interactable());
    }
  }
}

TEST_F(SoftTutorialTest, TheLoopPollsUntilScenarioSevenIsCompletedFromOutside) {
  // With 4, 5 and 6 completed, scenario 7 is the one left, and the loop does not start it itself.
  // It therefore polls on without playing anything.
  StoreCompleted({4, 5, 6});
  SoftTutorialController* soft = MakeSoft();
  soft->CheckTutorAndStart();
  Frames(300);
  EXPECT_TRUE(soft->IsPolling());
  EXPECT_FALSE(soft->IsPlaying()) << "scenario 7 never starts";
  // The completion is stored from outside while the loop runs, and the loop must notice it within
  // the next 60 frames.
  StoreCompleted({4, 5, 6, 7});
  Frames(60);
  EXPECT_FALSE(soft->IsPolling());
  // Checked without a frame in between: polling is on as soon as the call returns, even though
  // scenario 7 is already completed.
  soft->CheckTutorAndStart();
  EXPECT_TRUE(soft->IsPolling()) << "an ended loop can start again";
  // Unlike a loop that ended by itself, StopTutor also blocks later starts of this component.
  soft->StopTutor();
  EXPECT_FALSE(soft->IsPolling());
  soft->CheckTutorAndStart();
  EXPECT_FALSE(soft->IsPolling()) << "a stopped one cannot";
}

// The stored step 6 does not make the script resume at step 7: it saves step 1 over it and shows
// its first message again.
TEST_F(SoftTutorialTest, AScriptStartedAgainSavesStepOneAndPlaysFromItsBeginning) {
  ASSERT_TRUE(ShowMainHud());
  Store(5, 6, false);  // left after step 6 of scenario 5
  eng::TaskHandle script = Run(SoftTutorialScripts::Scenario_5());
  Frames(30);
  EXPECT_EQ(SavedSteps(5), std::vector<int>{1});
  ASSERT_TRUE(TutorPopUpMask::Instance) << "the money display framed";
  // The mask must frame the very rectangle of the money display, not merely some part of the HUD.
  EXPECT_EQ(TutorPopUpMask::Instance->_rectTrans.get(), MainMainHUD::Instance->GetMoneyArea());
  EXPECT_EQ(Named(AnswerCurator(), {"tutorial_5_step_1_curator_value"}), "tutorial_5_step_1_curator_value");
  Frames(30);
  // Compared with literal text, since this hint is not looked up by a localization key here.
  EXPECT_EQ(GestureText(), "Make long press on one of your buildings.");
  EXPECT_TRUE(script.IsRunning());
}

}  // namespace
