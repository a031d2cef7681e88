// Scenario 3: the tutorial buildings the script creates (or finds owned), the activation counter, the links
// counter and the demolition's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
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

class ScriptedScenarioThreeTest : public test::ScriptedTutorialTest {
 protected:
  void SetUp() override {
    ScriptedTutorialTest::SetUp();
    StreetsController::StreetsResponse = {};
    test::AddOwnedStreets({"u1"});
    _builds.emplace();
    ASSERT_TRUE(ShowMainHud());
  }
  void TearDown() override {
    BuildPoint::SelectedBuildedBuild = {};
    _builds.reset();
    StreetsController::StreetsResponse = {};
    ScriptedTutorialTest::TearDown();
  }
  // A building of the type on point n, its need linked or not.
  BuildPoint* Own(const std::string& id, int n, const std::string& type, bool linked = false) {
    BuildPoint* point = _builds->Place(id, n, {.linked = linked});
    BuildsController::Build record = *BuildsController::AllBuilds.Find(id);
    record.typeId = type;
    BuildsController::UpdateBuild(record);
    return point;
  }
  // An empty point of the player's street where tutorial buildings may stand.
  static BuildPoint* TutorialPoint(int n) {
    auto* object = eng::GameObject::Create("TutorialPoint" + std::to_string(n));
    object->transform()->SetPosition({100.0f * static_cast<float>(n), 0, 0});
    auto* point = object->AddComponent<BuildPoint>();
    point->_protected = true;
    point->_tutorialPlaceble = true;
    point->Init(1, n, "u1");
    return point;
  }
  eng::TaskHandle Start(int stored) {
    if (stored >= 0) Store(3, stored, false);
    return Run(ScriptedScenarioThree::Run());
  }
  // Past the opening message and the fade-in of the waiting one.
  void PastTheOpening() {
    EXPECT_EQ(Named(AnswerCurator(), {"tutorial_3_step_3_curator_value"}), "tutorial_3_step_3_curator_value");
    Frames(90);
  }
  static std::string ActivationText(const std::string& count) {
    return eng::Localization::Get("tutorial_3_step_12_text_value") + "\n" +
           eng::Localization::Get("tutorial_3_step_12b_text_value") + " " + count;
  }
  static std::string LinksText(int count) {
    return eng::Localization::Get("tutorial_3_step_29_text_value") + std::to_string(count) + "/2";
  }

  std::optional<OwnBuildings> _builds;
};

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
  EXPECT_TRUE(script.IsRunning());
}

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
    _server.Answer("/build/create", ScriptedTransport::Error("busy"));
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

TEST_F(ScriptedScenarioThreeTest, TheActivationCounterCountsEveryBuildingStillWaitingToBeStarted) {
  std::vector<BuildPoint*> points;
  for (size_t i = 0; i < MainBuildingHUD::TutorBuilds.size(); ++i)
    points.push_back(Own("t" + std::to_string(i), static_cast<int>(i) + 1, MainBuildingHUD::TutorBuilds[i]));
  auto marker = [&points](size_t i) { return points[i]->gameObject()->GetComponentInChildren<BuildingMarker>(); };
  ASSERT_NE(marker(1), nullptr);
  for (size_t i : {1, 3}) marker(i)->SetActualType(BuildingMarker::ActualType::NeedActivation);
  eng::TaskHandle script = Start(11);
  Frames(30);
  EXPECT_EQ(GestureText(), ActivationText("3/5"));
  EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2, 12}));
  marker(1)->SetActualType(BuildingMarker::ActualType::None);
  Frames(2);
  EXPECT_EQ(GestureText(), ActivationText("4/5"));
  marker(3)->SetActualType(BuildingMarker::ActualType::None);
  Frames(30);
  EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2, 12, 13, 15})) << "then the building panel's walk-through";
}

TEST_F(ScriptedScenarioThreeTest, AnExistingLinkLeadsStraightToTheLinksCounterWhichEndsAtTwoOrMore) {
  struct Case {
    const char* name;
    int linkedFirst;
    std::string shown;
  };
  const std::vector<Case> cases{{"one link", 1, LinksText(1)}, {"three links", 3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (int i = 0; i < c.linkedFirst; ++i) Own("l" + std::to_string(i), i + 1, "hut", true);
    Own("free", 9, "hut");
    eng::TaskHandle script = Start(13);
    Frames(30);
    if (c.linkedFirst < 2) {
      EXPECT_EQ(GestureText(), c.shown);
      EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2})) << "no step of the panel's walk-through";
      OwnBuildings::Update("free", {.linked = true});
      Frames(30);
    }
    EXPECT_FALSE(script.IsRunning()) << "without a building to demolish the scenario ends";
    EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2, 26, 27}));
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
    EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
  }
}

TEST_F(ScriptedScenarioThreeTest, ClosingTheDemolitionPanelWithoutRemovingCompletesTheScenario) {
  BuildPoint* point = Own("demolish", 1, ScriptedScenarioThree::kDemolishedType);
  eng::TaskHandle script = Start(26);
  Frames(10);
  EXPECT_TRUE(script.IsRunning()) << "the hand shows the building to open";
  BuildPoint::SelectedBuildedBuild = point;
  MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
  for (const char* key : {"tutorial_3_step_31_curator_value", "tutorial_3_step_32_curator_value"})
    EXPECT_EQ(Named(AnswerCurator(), {key}), key);
  Frames(30);
  EXPECT_TRUE(TutorPopUpMask::Instance) << "the remove button is framed";
  EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2}));
  ShowMainHud();
  Frames(30);
  EXPECT_FALSE(script.IsRunning());
  EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2, 27}));
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
  EXPECT_FALSE(TutorPopUpMask::Instance);
  EXPECT_TRUE(_server.RequestsTo("/build/demolish/destroy").empty());
}

}  // namespace
