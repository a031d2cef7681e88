/*
 * Tests agents walking on a flat area and the queries that snap points onto it. The fixture resets
 * the global mesh around each test and lays out one area, on which agents move at 3 units per
 * second. Frames advances simulated time, so expected positions follow from frame count, frame
 * length and speed. Failed calls are checked for leaving the agent where it was.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/walkable_area.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class AgentTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The mesh is global, so leftovers from another test are cleared before the area is added.
    NavMesh::Reset();
    area = GameObject::Create("Streets")->AddComponent<WalkableArea>();
    area->SetSize({40, 20});  // x -20..20, z -10..10 at height 0
  }
  void TearDown() override {
    NavMesh::Reset();
    EngineTest::TearDown();
  }
  static NavMeshAgent* Agent(Vector3 at) {
    auto* go = GameObject::Create("Human");
    // The agent is placed before its component is added, so it starts out on the area.
    go->transform()->SetPosition(at);
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->SetSpeed(3);
    return agent;
  }
  WalkableArea* area = nullptr;
};

TEST_F(AgentTest, SamplePositionSnapsOntoTheAreaWithinTheRadius) {
  struct Case {
    Vector3 source;
    float radius;
    bool found;
    Vector3 snapped;
  } cases[] = {
      {{5, 0, 5}, 1, true, {5, 0, 5}},
      {{5, 3, 5}, 9999, true, {5, 0, 5}},
      {{30, 0, 0}, 9999, true, {20, 0, 0}},
      {{30, 0, 0}, 5, false, {}},
  };
  // The area ends at x = 20, so a point at 30 is 10 away: found with a radius of 9999, missed with
  // 5.
  for (const auto& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.source, hit, c.radius), c.found);
    if (c.found) {
      EXPECT_EQ(hit.position, c.snapped);
    }
  }
}

TEST_F(AgentTest, AgentWalksToItsDestinationBySpeedAndFrameTime) {
  NavMeshAgent* agent = Agent({0, 0, 0});
  ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
  EXPECT_FLOAT_EQ(agent->remainingDistance(), 6);
  Frames(10, 0.1);  // 3 units
  EXPECT_NEAR(agent->transform()->position().x, 3, 1e-3f);
  EXPECT_NEAR(agent->remainingDistance(), 3, 1e-3f);
  EXPECT_NEAR(agent->velocity().x, 3, 1e-3f);
  EXPECT_NEAR(agent->transform()->forward().x, 1, 1e-3f);
  // Two more seconds would cover 6 units but only 3 remain, so this also checks that the agent
  // does not overrun.
  Frames(20, 0.1);
  EXPECT_EQ(agent->transform()->position(), (Vector3{6, 0, 0}));
  EXPECT_EQ(agent->remainingDistance(), 0);
  // A destination off the area is snapped onto it; the agent stops short by the stopping distance.
  agent->SetStoppingDistance(1);
  ASSERT_TRUE(agent->SetDestination({6, 0, 50}));
  EXPECT_EQ(agent->destination(), (Vector3{6, 0, 10}));
  Frames(50, 0.1);
  // The snapped target is at z = 10 and the stopping distance is 1, which leaves the agent at 9.
  EXPECT_NEAR(agent->transform()->position().z, 9, 1e-3f);
}

TEST_F(AgentTest, StoppedAgentStaysStoppedAfterANewDestination) {
  NavMeshAgent* agent = Agent({0, 0, 0});
  agent->SetDestination({10, 0, 0});
  Frames(1, 0.5);
  agent->SetIsStopped(true);
  Vector3 held = agent->transform()->position();
  // A new destination is accepted while stopped but does not set the agent moving; that takes
  // SetIsStopped(false).
  ASSERT_TRUE(agent->SetDestination({-10, 0, 0}));
  EXPECT_TRUE(agent->isStopped());
  Frames(10, 0.5);
  EXPECT_EQ(agent->transform()->position(), held);
  agent->SetIsStopped(false);
  Frames(1, 0.5);
  EXPECT_LT(agent->transform()->position().x, held.x);
}

TEST_F(AgentTest, SwitchingBuildingOffEmptiesTheArea) {
  NavMeshAgent* agent = Agent({0, 0, 0});
  agent->SetDestination({10, 0, 0});
  NavMesh::SetBuildEnabled(false);
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 9999));
  EXPECT_TRUE(NavMesh::empty());
  EXPECT_FALSE(agent->isOnNavMesh());
  Frames(5, 0.5);
  EXPECT_EQ(agent->transform()->position(), Vector3::zero());
  {
    LogCapture log;
    EXPECT_FALSE(agent->SetDestination({5, 0, 5}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetDestination"));
  }
  EXPECT_FALSE(agent->Warp({1, 0, 1}));
  NavMesh::SetBuildEnabled(true);
  Frames(1, 0.5);
  // The first destination outlived the gap and the refused one did not replace it: 0.5 seconds at
  // speed 3 straight along x gives 1.5.
  EXPECT_NEAR(agent->transform()->position().x, 1.5f, 1e-3f);
  // Disabled sources leave the area too.
  area->SetEnabled(false);
  EXPECT_TRUE(NavMesh::empty());
}

TEST_F(AgentTest, WarpSnapsNearbyPointsAndDropsThePath) {
  NavMeshAgent* agent = Agent({0, 0, 0});
  agent->SetDestination({10, 0, 0});
  // The point is 2 above the area and 2 past its edge, near enough to snap to z = 10 at height 0.
  ASSERT_TRUE(agent->Warp({-5, 2, 12}));
  EXPECT_EQ(agent->transform()->position(), (Vector3{-5, 0, 10}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->Warp({100, 0, 0}));
  // Without a path the agent stays put, and the refused warp has not moved it either.
  Frames(3);
  EXPECT_EQ(agent->transform()->position(), (Vector3{-5, 0, 10}));
}

}  // namespace
}  // namespace eng::testing
