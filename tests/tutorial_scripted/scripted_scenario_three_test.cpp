// Scenario 3: the tutorial buildings the script creates (or finds owned), the activation counter, the links
// counter and the demolition's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "hud/main_building_hud.h"
#include "hud/main_perking_hud.h"
#include "tests/onboarding/own_buildings.h"
#include "tests/support/owned_streets.h"
#include "tests/tutorial_scripted/scripted_fixture.h"
#include "tutorial/tutor_pop_up_mask.h"
#include "tutorial_scripted/scripted_scenario_three.h"
#include "world/building_marker.h"

namespace {

using test::OwnBuildings;
using test::ScriptedTransport;

// A test puts the player's buildings or free points in place, starts the script and answers its
// messages, then compares the steps saved for scenario 3 with an exact list. The buildings must
// stand before the script reaches its building steps, because it decides there whether to create
// one or go on with those owned. Most checks read the end of the saved list, which shows both how
// far the script went and which steps it passed over.
class ScriptedScenarioThreeTest : public test::ScriptedTutorialTest {
 protected:
  void SetUp() override {
    ScriptedTutorialTest::SetUp();
    // The tutorial types stand as the test's model "Builds/hut".
    for (const std::string& type : MainBuildingHUD::TutorBuilds) {
      BuildsCatalogController::BuildType hut;
      hut._id = type;
      hut.name = "hut";
      BuildsCatalogController::AllBuilds.Store(type, hut);
    }
    StreetsController::StreetsResponse = {};
    // The buildings are made after the base has set up the scene and are dropped in TearDown
    // before the base takes it down. The optional allows this, and lets a test that repeats both
    // calls for each case start with none.
    _builds.emplace();
    ASSERT_TRUE(ShowMainHud());
  }
  void TearDown() override {
    // The selection may still point at one of the buildings dropped next, so it is cleared first.
    BuildPoint::SelectedBuildedBuild = {};
    _builds.reset();
    BuildsCatalogController::AllBuilds.Clear();
    StreetsController::StreetsResponse = {};
    ScriptedTutorialTest::TearDown();
  }
  // A building of the type on point n, its need linked or not.
  BuildPoint* Own(const std::string& id, int n, const std::string& type, bool linked = false) {
    return _builds->Place(id, n, {.linked = linked, .typeId = type});
  }
  // An empty point of the player's street where tutorial buildings may stand.
  static BuildPoint* TutorialPoint(int n) {
    auto* object = eng::GameObject::Create("TutorialPoint" + std::to_string(n));
    // Points stand 100 units apart by their number, so two of them never share a place.
    object->transform()->SetPosition({100.0f * static_cast<float>(n), 0, 0});
    auto* point = object->AddComponent<BuildPoint>();
    // Both flags are set before Init, so the point is already marked for tutorial buildings when
    // it is set up.
    point->_protected = true;
    point->_tutorialPlaceble = true;
    point->Init(1, n, "u1");
    return point;
  }
  eng::TaskHandle Start(int stored) {
    // A negative value means no stored record, so the scenario starts from its beginning. From 0
    // up, an unfinished record is stored first, because the script has to find it when it starts.
    if (stored >= 0) Store(3, stored, false);
    return Run(ScriptedScenarioThree::Run());
  }
  // Past the opening message and the fade-in of the waiting one.
  void PastTheOpening() {
    // Named gives the key back when the text matches and the text itself otherwise, so a failure
    // prints the message that was really shown.
    EXPECT_EQ(Named(AnswerCurator(), {"tutorial_3_step_3_curator_value"}), "tutorial_3_step_3_curator_value");
    Frames(90);
  }
  // The five tutorial buildings on points 1 to 5, those of the entries given linked to a supplier.
  std::vector<BuildPoint*> OwnTheFive(const std::vector<size_t>& linked = {}) {
    // The numbers in linked are positions in TutorBuilds. Entry i becomes building "t" plus i on
    // point i + 1, so entry 1 is "t1" on point 2. The result keeps the same order, and points[1]
    // is that building.
    std::vector<BuildPoint*> points;
    for (size_t i = 0; i < MainBuildingHUD::TutorBuilds.size(); ++i) {
      const bool link = std::find(linked.begin(), linked.end(), i) != linked.end();
      points.push_back(Own("t" + std::to_string(i), static_cast<int>(i) + 1, MainBuildingHUD::TutorBuilds[i], link));
    }
    return points;
  }
  // Every run goes on at block 3: the opening message, the owned buildings counted, the closing message.
  eng::TaskHandle PlayPastTheBuildings() {
    eng::TaskHandle script = Start(-1);
    PastTheOpening();
    // The closing message joins two texts, and the whole of it is compared, so neither an earlier
    // message nor half of this one can pass for it.
    const std::string closing = eng::Localization::Get("tutorial_3_step_11_curator_value") + "\n\n " +
                                eng::Localization::Get("tutorial_3_step_11b_curator_value");
    // Waiting for the curator alone would not do, since the waiting message uses the same pop-up
    // and would be answered in place of the closing one.
    for (int frame = 0; frame < 600 && !(TutorPopUpCurator::Instance && TutorPopUpCurator::Instance->_messageTextArea->text() == closing); ++frame)
      Frames(1);
    EXPECT_EQ(AnswerCurator(), closing);
    return script;
  }
  // The count is passed as ready text, such as "3/5", and follows the second line after a space.
  static std::string ActivationText(const std::string& count) {
    return eng::Localization::Get("tutorial_3_step_12_text_value") + "\n" +
           eng::Localization::Get("tutorial_3_step_12b_text_value") + " " + count;
  }
  // The target of two links is part of the text: a count of 1 ends in "1/2".
  static std::string LinksText(int count) {
    return eng::Localization::Get("tutorial_3_step_29_text_value") + std::to_string(count) + "/2";
  }

  std::optional<OwnBuildings> _builds;
};

// All five types are already owned, so the script passes through its creation steps without a
// request to the server. Steps 1 to 10 are each saved once and in order, and the closing message
// is then up, waiting for an answer.
TEST_F(ScriptedScenarioThreeTest, APlayerWhoOwnsAllFiveGetsNoneCreatedAndEachStepSavedInTurn) {
  for (size_t i = 0; i < MainBuildingHUD::TutorBuilds.size(); ++i)
    Own("t" + std::to_string(i), static_cast<int>(i) + 1, MainBuildingHUD::TutorBuilds[i]);
  eng::TaskHandle script = Start(-1);
  PastTheOpening();
  Frames(200);
  EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(_server.RequestsTo("/build/create").empty());
  EXPECT_EQ(Named(AnswerCurator(), {"tutorial_3_step_11_curator_value"}),
            eng::Localization::Get("tutorial_3_step_11_curator_value") + "\n\n " +
                eng::Localization::Get("tutorial_3_step_11b_curator_value"));
  // Answering the closing message does not end the scenario, since the activation step follows.
  EXPECT_TRUE(script.IsRunning());
}

// Both cases break off at the first building. The saved steps jump from 4 to 99, and the scenario
// counts as completed, so the player is not held in it.
TEST_F(ScriptedScenarioThreeTest, NoPlaceForATutorialBuildingOrAFailedCreationEndsTheScenarioAtStep99) {
  struct Case {
    const char* name;
    bool freePoint;
    const char* logged;  // none: nothing
  };
  const std::vector<Case> cases{{"no free point", false, nullptr}, {"the creation refused", true, "Something went wrong..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // The refusal is registered for both cases, but without a free point no request is sent and it
    // never comes into play.
    _server.Answer("/build/create", ScriptedTransport::Error("busy"));
    // The player has a street in both cases, so in the first one it is the lack of a point that
    // stops the script.
    test::AddOwnedStreets({"u1"});
    if (c.freePoint) TutorialPoint(1);
    eng::LogCapture log;
    eng::TaskHandle script = Start(-1);
    PastTheOpening();
    Frames(30);
    EXPECT_FALSE(script.IsRunning()) << "no wait for a building that does not come";
    EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2, 3, 4, 99}));
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
    EXPECT_EQ(_server.RequestsTo("/build/create").size(), c.freePoint ? 1u : 0u);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_TRUE(TutorPopUpCurator::Instance) << "the waiting message stays";
  }
}

// The counter shows started buildings out of five. Two markers wait for activation, so it reads
// 3/5; clearing one gives 4/5, and clearing the other ends the step.
TEST_F(ScriptedScenarioThreeTest, TheActivationCounterCountsEveryBuildingStillWaitingToBeStarted) {
  OwnTheFive();
  // The markers get a few frames to appear, and the assertion below guards the indexes 1 and 3
  // used after it.
  Frames(3);
  ASSERT_GE(BuildingMarker::AllMarkers.size(), 5u);
  for (size_t i : {1, 3}) BuildingMarker::AllMarkers[i]->SetActualType(BuildingMarker::ActualType::NeedActivation);
  eng::TaskHandle script = PlayPastTheBuildings();
  Frames(30);
  EXPECT_EQ(GestureText(), ActivationText("3/5"));
  EXPECT_EQ(SavedSteps(3).back(), 12);
  BuildingMarker::AllMarkers[1]->SetActualType(BuildingMarker::ActualType::None);
  Frames(2);
  EXPECT_EQ(GestureText(), ActivationText("4/5"));
  BuildingMarker::AllMarkers[3]->SetActualType(BuildingMarker::ActualType::None);
  Frames(30);
  const std::vector<int> saved = SavedSteps(3);
  // The last three saved steps are compared. Step 14 is not among them: the script saves 13 and
  // then 15.
  EXPECT_EQ(std::vector<int>(saved.end() - 3, saved.end()), (std::vector<int>{12, 13, 15})) << "then the building panel's walk-through";
  EXPECT_TRUE(script.IsRunning());
}

// One link gives a counter of 1/2, and linking a second building ends it. Three links are over the
// target from the start, so this case checks that the counter ends at two or more and not at
// exactly two.
TEST_F(ScriptedScenarioThreeTest, AnExistingLinkLeadsStraightToTheLinksCounterWhichEndsAtTwoOrMore) {
  struct Case {
    const char* name;
    std::vector<size_t> linked;
  };
  const std::vector<Case> cases{{"one link", {0}}, {"three links", {0, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OwnTheFive(c.linked);
    eng::TaskHandle script = PlayPastTheBuildings();
    Frames(40);
    const std::vector<int> until13{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    if (c.linked.size() < 2) {
      EXPECT_EQ(GestureText(), LinksText(1));
      EXPECT_EQ(SavedSteps(3), until13) << "no step of the panel's walk-through";
      // Building t4 is unlinked in this case, so linking it brings the count from 1 to 2.
      OwnBuildings::Update("t4", {.linked = true});
    }
    // The loop ends as soon as step 26 is saved, so the list is compared before the script can add
    // a later step.
    for (int frame = 0; frame < 300 && SavedSteps(3).back() < 26; ++frame) Frames(1);
    // Step 26 must come right after 13. A saved step of the panel's walk-through between them
    // would make the lists differ.
    std::vector<int> until26 = until13;
    until26.push_back(26);
    EXPECT_EQ(SavedSteps(3), until26);
    EXPECT_TRUE(script.IsRunning()) << "the demolition follows";
  }
}

// Two linked buildings satisfy the links counter at once, so the script goes straight to the
// demolition. The building to remove is the unlinked entry 1.
TEST_F(ScriptedScenarioThreeTest, ClosingTheDemolitionPanelWithoutRemovingCompletesTheScenario) {
  std::vector<BuildPoint*> points = OwnTheFive({0, 2});
  // The test relies on entry 1 being the type to demolish, both for points[1] and for the id t1 in
  // the last check. A change in the order of TutorBuilds fails here and not further down.
  ASSERT_EQ(MainBuildingHUD::TutorBuilds[1], ScriptedScenarioThree::kDemolishedType);
  eng::TaskHandle script = PlayPastTheBuildings();
  Frames(60);
  ASSERT_EQ(SavedSteps(3).back(), 26);
  EXPECT_TRUE(script.IsRunning()) << "the hand shows the building to open";
  // The selection is set before the panel is shown, so that the panel opens on this building.
  BuildPoint::SelectedBuildedBuild = points[1];
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  for (const char* key : {"tutorial_3_step_31_curator_value", "tutorial_3_step_32_curator_value"})
    EXPECT_EQ(Named(AnswerCurator(), {key}), key);
  Frames(30);
  EXPECT_TRUE(TutorPopUpMask::Instance) << "the remove button is framed";
  EXPECT_EQ(SavedSteps(3).back(), 26);
  // Showing the HUD leaves the panel without pressing remove. The script takes that as the end: it
  // saves step 27, removes the frame and lifts the HUD condition.
  ShowMainHud();
  Frames(30);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(SavedSteps(3).back(), 27);
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
  EXPECT_FALSE(TutorPopUpMask::Instance);
  EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
  // The scenario is completed without any request to destroy the building, so the player keeps it.
  EXPECT_TRUE(_server.RequestsTo("/build/t1/destroy").empty());
}

}  // namespace
