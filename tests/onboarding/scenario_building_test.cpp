// Scenario 2: which of the two first building types the player still misses, the ghosts of those on the free
// protected points of his street, and the completion once he owns one of each.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "game/builds_controller.h"
#include "hud/main_main_hud.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/scenario_building.h"
#include "world/build_point.h"
#include "world/house_cell.h"

namespace {

using test::ScriptedTransport;

// The two building types the scenario waits for. Their order counts: the missing list is compared
// as a vector with the mill first, and the ghost paths in Start() are listed in the same order.
const std::string kMill = "b9016364-86ba-4124-9ef8-eea0eb3239ee", kBakery = "622eb3dd-c69f-4158-9749-b6e6bd2801ad";

// A test lays out points with MakePoint(), gives the player buildings with Own(), and then calls
// Start(), so the scenario finds both in place when it first looks. Ghosts() then turns what was
// spawned into a map that can be compared with the expected one.
class ScenarioBuildingTest : public test::OnboardingTest {
 protected:
  void SetUp() override {
    OnboardingTest::SetUp();
    _server.Answer("/user/edit", ScriptedTransport::Ok(R"({"_id":"u1","token":"secret-token"})"));
    // The templates build nothing, because Ghosts() reads just the name and the position of a
    // clone.
    for (const char* name : {"GhostMill", "GhostBakery"})
      eng::Resources::Register(std::string("Test/") + name, eng::Template{name, [](eng::GameObject&) {}});
    // Scenario 1 is completed and scenario 2 has no record, so it is the next one due.
    StoreCompletedUpTo(1, -1);
  }
  // The building list and the world registries are static and outlive a fixture. Without clearing
  // them, the points and buildings of one case would still be there in the next.
  void TearDown() override {
    BuildsController::OnlyMyBuilds.Clear();
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    for (const char* name : {"GhostMill", "GhostBakery"}) eng::Resources::Unregister(std::string("Test/") + name);
    OnboardingTest::TearDown();
  }
  // The ids start again at b1 in each call, so a second call writes to the same keys as the first.
  // A repeated type still gets a record of its own, which lets a case own two mills.
  static void Own(const std::vector<std::string>& types) {
    int n = 0;
    for (const std::string& type : types) {
      BuildsController::Build record;
      record._id = "b" + std::to_string(++n);
      record.typeId = type;
      record.owner = "u1";
      BuildsController::OnlyMyBuilds.Store(record._id.Text(), record);
    }
  }
  // Each value except Free spoils a point in one way, so a case shows which condition kept the
  // ghost off.
  enum class Plot { Free, Unprotected, Rented, Occupied, Disputed };
  // A point of the player's street 100 units further along for each, as the streets make them.
  static BuildPoint* MakePoint(int y, Plot plot) {
    const eng::Vector3 at{0, 0, 100.0f * static_cast<float>(y)};
    auto* object = eng::GameObject::Create("Point" + std::to_string(y));
    object->transform()->SetPosition(at);
    auto* point = object->AddComponent<BuildPoint>();
    // The protection and rent flags are set before Init(), so the point already carries them when
    // it is set up.
    point->_protected = plot != Plot::Unprotected;
    point->_isRent = plot == Plot::Rented;
    point->Init(1, y, "u1");
    if (plot == Plot::Occupied) {
      auto* house = eng::GameObject::Create("House");
      house->transform()->SetPosition(at);
      house->AddComponent<HouseCell>()->Check(point);
    }
    // A second point on the same spot belongs to another user. Its number is 50 + y, so the rival
    // of point 1 is 51 and cannot clash with the few points a case lays out.
    if (plot == Plot::Disputed) {
      auto* other = eng::GameObject::Create("Neighbour");
      other->transform()->SetPosition(at);
      other->AddComponent<BuildPoint>()->Init(1, 50 + y, "u2");
    }
    return point;
  }
  // The ghost paths have to be set before FinishStartUp(), since the scenario may start in the
  // frames that follow. The scenario is returned even if it did not start within five frames, so
  // callers check IsRunNow() themselves.
  ScenarioBuilding* Start() {
    TutorialMachine* machine = MakeMachine();
    auto* scenario = AddUnit<ScenarioBuilding>(machine, "ScenarioBuilding");
    scenario->_prebuilds = {"Test/GhostMill", "Test/GhostBakery"};
    FinishStartUp();
    for (int frame = 0; frame < 5 && !scenario->IsRunNow(); ++frame) Frames(1);
    return scenario;
  }
  // Ghost name by point y.
  static std::map<int, std::string> Ghosts(const ScenarioBuilding& scenario) {
    std::map<int, std::string> ghosts;
    for (const auto& [type, ghost] : scenario.SpawnedPrebuilds())
      if (ghost) ghosts[static_cast<int>(ghost->transform()->position().z / 100)] = ghost->name().substr(0, ghost->name().find("(Clone)"));
    return ghosts;
  }
};

TEST_F(ScenarioBuildingTest, TheTypesStillMissingAreOfferedAndTheScenarioEndsWithOneOfEach) {
  struct Case {
    std::vector<std::string> owned;
    std::vector<std::string> missing;
    std::map<int, std::string> ghosts;
  };
  // Points are filled from the front by the types still missing, not by a fixed place per type:
  // with a mill owned, the bakery's ghost moves up to point 1. Point 3 stays empty in each case,
  // as two types at most are missing.
  const std::vector<Case> cases{
      {{}, {kMill, kBakery}, {{1, "GhostMill"}, {2, "GhostBakery"}}},
      {{kMill}, {kBakery}, {{1, "GhostBakery"}}},
      {{kBakery}, {kMill}, {{1, "GhostMill"}}},
      {{kMill, kMill}, {kBakery}, {{1, "GhostBakery"}}},  // each type counts once
      {{"other", kBakery}, {kMill}, {{1, "GhostMill"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.owned));
    // The framework has already run SetUp() once before the body, so each case first undoes the
    // previous set-up and then makes its own. The last one is undone by the framework.
    TearDown();
    SetUp();
    MakePoint(1, Plot::Free);
    MakePoint(2, Plot::Free);
    MakePoint(3, Plot::Free);
    Own(c.owned);
    ScenarioBuilding* scenario = Start();
    ASSERT_TRUE(scenario->IsRunNow());
    Frames(2);
    EXPECT_EQ(scenario->_needToDisplayInShop, c.missing);
    EXPECT_EQ(Ghosts(*scenario), c.ghosts);
    EXPECT_EQ(MainMainHUD::GetMainHudCondition(), "Scenario_2_0");
    EXPECT_FALSE(Permissions::HavePermission(PermissionType::PremiumShop));
    EXPECT_TRUE(SavedSteps(2).empty());

    // The buildings arrive while the scenario is running, so it has to notice them by itself,
    // without a restart.
    Own({kMill, kBakery});
    Frames(5);
    EXPECT_FALSE(scenario->IsRunNow());
    EXPECT_EQ(SavedSteps(2), std::vector<int>{1});
    EXPECT_TRUE(MainTutorialController::GetScenarioCompleted(2));
    EXPECT_TRUE(Ghosts(*scenario).empty());
  }
}

TEST_F(ScenarioBuildingTest, APlayerWhoOwnsBothTypesCompletesInTheFirstFrameWithoutAGhost) {
  MakePoint(1, Plot::Free);
  Own({kBakery, kMill});
  ScenarioBuilding* scenario = Start();
  // Checked straight after Start(), before further frames pass, so that a ghost spawned at the
  // start and removed on completion would still be caught.
  EXPECT_TRUE(Ghosts(*scenario).empty());
  Frames(2);
  EXPECT_FALSE(scenario->IsRunNow());
  EXPECT_EQ(SavedSteps(2), std::vector<int>{1});
}

TEST_F(ScenarioBuildingTest, GhostsStandOnlyOnFreeProtectedPointsInStreetOrder) {
  struct Case {
    const char* name;
    std::vector<Plot> plots;  // points 1, 2, ...
    std::map<int, std::string> ghosts;
  };
  // A spoiled first point shifts both ghosts one point on, with the mill still first. With one
  // suitable point the bakery gets no ghost, and with none the scenario shows nothing at all.
  const std::vector<Case> cases{
      {"unprotected first", {Plot::Unprotected, Plot::Free, Plot::Free}, {{2, "GhostMill"}, {3, "GhostBakery"}}},
      {"rented first", {Plot::Rented, Plot::Free, Plot::Free}, {{2, "GhostMill"}, {3, "GhostBakery"}}},
      {"occupied first", {Plot::Occupied, Plot::Free, Plot::Free}, {{2, "GhostMill"}, {3, "GhostBakery"}}},
      {"disputed first", {Plot::Disputed, Plot::Free, Plot::Free}, {{2, "GhostMill"}, {3, "GhostBakery"}}},
      {"one suitable point", {Plot::Free, Plot::Occupied, Plot::Unprotected}, {{1, "GhostMill"}}},
      {"none suitable", {Plot::Rented, Plot::Unprotected}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (size_t i = 0; i < c.plots.size(); ++i) MakePoint(static_cast<int>(i) + 1, c.plots[i]);
    ScenarioBuilding* scenario = Start();
    Frames(2);
    EXPECT_EQ(Ghosts(*scenario), c.ghosts);
  }
}

TEST_F(ScenarioBuildingTest, AKilledScenarioTakesItsGhostsAndLocksAway) {
  MakePoint(1, Plot::Free);
  auto* scenario = eng::GameObject::Create("ScenarioBuilding")->AddComponent<ScenarioBuilding>();
  scenario->_prebuilds = {"Test/GhostMill", "Test/GhostBakery"};
  // Started by hand without a machine, so that KillProcess() is the one thing that can end it
  // here.
  scenario->StartTutorial({}, {});
  Frames(2);
  ASSERT_FALSE(Ghosts(*scenario).empty());
  scenario->KillProcess();
  Frames(1);
  EXPECT_TRUE(scenario->SpawnedPrebuilds().empty());
  // Looks in the scene as well as in the scenario's own list, since an emptied list alone would
  // not prove that the object is gone.
  EXPECT_TRUE(eng::GameObject::Find("GhostMill(Clone)") == nullptr);
  EXPECT_TRUE(Permissions::HavePermission(PermissionType::PremiumShop));
  EXPECT_FALSE(MainMainHUD::GetMainHudCondition().has_value());
}

}  // namespace
