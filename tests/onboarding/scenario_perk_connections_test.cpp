// Scenario 3: the hand leads to every building asking for activation, then along the alliance path of a
// building without a supplier, until every own building is started and supplied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "hud/pop_up_create_alliance_dialog.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tests/onboarding/own_buildings.h"
#include "tutorial/hand_points.h"
#include "tutorial/scenario_perk_connections.h"
#include "world/build_point.h"
#include "world/building_marker.h"

namespace {

using test::ScriptedTransport;
using Kind = BuildingMarker::ActualType;

// Runs the scenario frame by frame against a scripted server and buildings whose started, linked
// and needs state each test picks. SetUp stores the earlier scenarios as completed and creates the
// building set, so a test places its buildings afterwards and calls Start last. Start adds the
// scenario to a new machine and waits for the machine to pick it. The tests then change a
// building, the selection or the open window, and compare the hand's position, the saved steps and
// the completed flag.
class ScenarioPerkConnectionsTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    // The scenario posts its step saves to this address and needs the reply's round trip before it
    // goes on, so the answer is in place before a test starts it.
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token"})"));
    MakeHand();
    // The second argument is the stored step of the scenario after the last completed one. With -1
    // scenario 3 begins without a stored step.
    StoreCompletedUpTo(2, -1);
    _builds = std::make_unique<test::OwnBuildings>();
  }
  void TearDown() override {
    // The buildings go before the base fixture is torn down, the reverse of the order in SetUp.
    _builds.reset();
    OnboardingTest::TearDown();
  }
  BuildPoint* Place(const std::string& id, int n, test::OwnBuildings::State state) { return _builds->Place(id, n, state); }
  static void Update(const std::string& id, test::OwnBuildings::State state) { test::OwnBuildings::Update(id, state); }
  ScenarioPerkConnections* Start() {
    TutorialMachine* machine = MakeMachine();
    auto* scenario = AddUnit<ScenarioPerkConnections>(machine, "ScenarioPerkConnections");
    FinishStartUp();
    // The machine picks the unit by polling, so a few frames may pass first. The loop gives up
    // after five and returns the unit even if it never ran, which is why callers check IsRunNow
    // where it matters.
    for (int frame = 0; frame < 5 && !scenario->IsRunNow(); ++frame) Frames(1);
    return scenario;
  }
  // The marker on the building's point.
  static BuildingMarker* MarkerOn(const BuildPoint* point) { return point->GetBuildingMarker(); }

  std::unique_ptr<test::OwnBuildings> _builds;
};

TEST_F(ScenarioPerkConnectionsTest, APlayerWithEverythingStartedAndSuppliedIsDoneInTwoFramesWhateverHisStoredStep) {
  for (int stored : {-1, 0, 1}) {  // neither step has a skip test: both are walked and saved again
    SCOPED_TRACE(stored);
    // Each case gets a new world. The first pass discards the one gtest has just set up, and
    // gtest's own TearDown removes the last one.
    TearDown();
    SetUp();
    // Replaces the -1 that SetUp stored with the step of this case.
    StoreCompletedUpTo(2, stored);
    // The mill is left out of the supplier check because it has no needs, the bakery because it is
    // linked. Both are started, so neither step finds a building to lead to.
    Place("mill", 1, {.needs = false});
    Place("bakery", 2, {.linked = true});
    ScenarioPerkConnections* scenario = Start();
    ASSERT_TRUE(scenario->IsRunNow());
    int frames = 0;
    // The bound of 60 turns a scenario that never ends into a failed count instead of an endless
    // loop.
    for (; frames < 60 && scenario->IsRunNow(); ++frames) Frames(1);
    // Each step ends in its first frame; the other frames are the two saves' round trips to the server.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2}));
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
    EXPECT_FALSE(HandAt());
    EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
    EXPECT_FALSE(Permissions::HavePermission(PermissionType::PremiumShop)) << "on again when the next unit starts";
  }
}

TEST_F(ScenarioPerkConnectionsTest, TheHandGlidesFromTheOriginToTheMarkerAndFollowsIt) {
  BuildPoint* point = Place("bakery", 1, {.started = false, .linked = true});
  ASSERT_EQ(MarkerOn(point)->GetActualType(), Kind::NeedActivation);
  ScenarioPerkConnections* scenario = Start();
  EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_3_0");
  // The hand starts at x = 0 and the marker stands at x = 100, so the first frame gives 0 + 100 *
  // 0.07 = 7. The next gives 7 + 93 * 0.07 = 13.51, and after the 30 frames below it is near 89.5.
  float expected = 7;  // placed once in the frame it started
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);  // at 60 frames a second: 7 % of the way left
    expected += (100 - expected) * 0.07f;
  }
  ASSERT_TRUE(HandAt());
  EXPECT_NEAR(HandAt()->x, expected, 0.01f);
  // Only the marker moves, not the building. The hand has to read the marker's position anew while
  // it glides, or it would settle at 100.
  MarkerOn(point)->transform()->SetPosition({-100, 0, 0});
  // After 200 frames at 7 % the distance left is 200 * 0.93^200, about 0.0001, far inside the
  // tolerance of 0.1.
  Frames(200);
  EXPECT_NEAR(HandAt()->x, -100, 0.1f);
  EXPECT_TRUE(scenario->IsRunNow());
  EXPECT_TRUE(SavedSteps(3).empty());

  // The new state is started and linked at once, so this single change lets both steps end and be
  // saved.
  Update("bakery", {.linked = true});
  Frames(6);
  EXPECT_FALSE(scenario->IsRunNow());
  EXPECT_EQ(SavedSteps(3), (std::vector<int>{1, 2}));
}

TEST_F(ScenarioPerkConnectionsTest, TheHandFollowsTheAlliancePathOfTheSelectedBuildingOnly) {
  // The default state is started, with a need and without a supplier, hence the NoAlliance marker
  // checked below.
  BuildPoint* bakery = Place("bakery", 1, {});
  BuildPoint* shop = Place("shop", 3, {.linked = true});
  ASSERT_EQ(MarkerOn(bakery)->GetActualType(), Kind::NoAlliance);
  MainLayerController::ShowWindow(MainMainHUD::kWindowName);
  ScenarioPerkConnections* scenario = Start();
  Frames(200);
  ASSERT_TRUE(HandAt());
  EXPECT_NEAR(HandAt()->x, 100, 0.1f) << "on the marker of the building without a supplier";

  BuildPoint::SelectedBuildedBuild = shop;
  Frames(1);
  ASSERT_TRUE(HandAt()) << "a supplied building selected: back to the map's marker";
  EXPECT_NEAR(HandAt()->x, 100, 0.1f);

  // The selection is set before the dialog opens, because the hand follows the alliance path only
  // for a selected building that lacks a supplier.
  BuildPoint::SelectedBuildedBuild = bakery;
  PopUpLayerController::ShowWindow(PopUpCreateAllianceDialog::kWindowName);
  Frames(30);
  ASSERT_TRUE(PopUpCreateAllianceDialog::Instance);
  ASSERT_TRUE(HandAt());
  // The hand is compared exactly here, while the marker checks above allow for the rest of the
  // glide.
  EXPECT_EQ(*HandAt(), ScreenCenterOf(PopUpCreateAllianceDialog::Instance->GetAllianceButton()->gameObject()));

  Update("bakery", {.linked = true});
  Frames(6);
  EXPECT_FALSE(scenario->IsRunNow());
  EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(3));
}

TEST_F(ScenarioPerkConnectionsTest, TheBuildingsToActivateAreTheUnstartedOnesAndToAllyThoseWhoseNeedLacksASupplier) {
  Place("a", 1, {.started = false, .linked = true});
  Place("b", 2, {});
  Place("c", 3, {.needs = false});
  Place("d", 4, {.started = false});
  // One vector serves both calls, so each call has to replace its contents. If BuildsToAlliance
  // appended, the second comparison would see a and d in front of b and d.
  std::vector<std::string> ids;
  EXPECT_TRUE(ScenarioPerkConnections::BuildsToActivate(ids));
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "d"}));
  EXPECT_TRUE(ScenarioPerkConnections::BuildsToAlliance(ids));
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "d"})) << "a building without needs needs no supplier";
  // The building c is left out: it is started and has no needs, so it was in neither list.
  for (const char* id : {"a", "b", "d"}) Update(id, {.linked = true});
  EXPECT_FALSE(ScenarioPerkConnections::BuildsToActivate(ids));
  EXPECT_FALSE(ScenarioPerkConnections::BuildsToAlliance(ids));
}

}  // namespace
