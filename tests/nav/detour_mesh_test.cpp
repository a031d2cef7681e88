// The navigation mesh over walkable rectangles, and its builder in a scene: rebuilds off the main thread,
// the switch that empties the area, rebuilds that the switch overtook, and rebuilds held while the city is
// put together or stopped by a change of their sources.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/nav/detour_mesh.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/walkable_area.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

// An L of two pavements, 3 wide: one along x (z 0), one along z (x 20), meeting at (20, 0); and an island.
const std::vector<WalkableRect> kL = {{{10, 0, 0}, {23, 3}}, {{20, 0, 15}, {3, 30}}};
const WalkableRect kIsland{{-30, 0, -30}, {4, 4}};

TEST(DetourMeshTest, SamplesAndPathsFollowThePavements) {
  std::vector<WalkableRect> rects = kL;
  rects.push_back(kIsland);
  std::shared_ptr<DetourMesh> mesh = DetourMesh::Build(rects);
  ASSERT_NE(mesh, nullptr);
  EXPECT_GT(mesh->polygonCount(), 0);

  struct Sample {
    Vector3 at;
    float radius;
    bool found;
  } samples[] = {
      {{5, 0, 0}, 0.5f, true},      // on the pavement
      {{5, 0, 5}, 0.5f, false},     // beside it, beyond the radius
      {{5, 0, 5}, 9999, true},      // snapped from afar
      {{-30, 0, -30}, 0.5f, true},  // the island
  };
  for (const Sample& s : samples) {
    Vector3 p;
    EXPECT_EQ(mesh->Sample(s.at, s.radius, p), s.found) << s.at.x << "," << s.at.z << " r " << s.radius;
    if (s.found && s.radius == 9999) {
      EXPECT_NEAR(p.z, 0, 1.5f);
    }
  }

  // Round the corner: the way bends there and ends at the goal.
  std::vector<Vector3> corners;
  ASSERT_TRUE(mesh->Path({1, 0, 0}, {20, 0, 28}, corners));
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(Vector3::Distance(corners.back(), {20, 0, 28}), 0, 0.3f);
  bool bends = false;
  for (const Vector3& c : corners) bends |= c.x > 17 && c.z < 3;
  EXPECT_TRUE(bends);

  // To the island there is no way: the corners end on the L.
  EXPECT_FALSE(mesh->Path({1, 0, 0}, {-30, 0, -30}, corners));
  ASSERT_FALSE(corners.empty());
  EXPECT_GT(corners.back().x, -2);

  EXPECT_EQ(DetourMesh::Build({}), nullptr);
  const std::atomic<bool> stop{true};
  EXPECT_EQ(DetourMesh::Build(kL, {}, &stop), nullptr) << "a stopped build makes nothing";
}

class SurfaceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    NavMesh::Reset();
    for (const WalkableRect& r : kL) {
      auto* go = GameObject::Create("Pavement");
      go->transform()->SetPosition(r.centre);
      go->AddComponent<WalkableArea>()->SetSize(r.size);
    }
    surface = GameObject::Create("Builder")->AddComponent<NavMeshSurface>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    NavMesh::Reset();
  }
  // Frames until the builder has nothing running or due (the worker finishes in wall time).
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (surface->rebuilding() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(surface->rebuilding());
  }
  // Waits, without running a frame, until the running rebuild has handed its mesh over.
  static void AwaitHandOver() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (MainThread::Pending() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  NavMeshSurface* surface = nullptr;
};

TEST_F(SurfaceTest, TheBuilderMakesTheAreaFromItsSourcesAndRebuildsWhenTheyChange) {
  EXPECT_TRUE(NavMesh::empty());  // nothing has landed yet
  Settle();
  ASSERT_FALSE(NavMesh::empty());
  EXPECT_TRUE(NavMesh::IsOnArea({20, 0, 20}));
  EXPECT_FALSE(NavMesh::IsOnArea({-10, 0, 30}));
  std::vector<Vector3> corners;
  EXPECT_TRUE(NavMesh::CalculatePath({1, 0, 0}, {20, 0, 28}, corners));

  auto* more = GameObject::Create("More");
  more->transform()->SetPosition({-10, 0, 30});
  more->AddComponent<WalkableArea>()->SetSize({4, 4});
  EXPECT_TRUE(surface->rebuilding());
  Settle();
  EXPECT_TRUE(NavMesh::IsOnArea({-10, 0, 30}));
  EXPECT_EQ(surface->taken(), 2u);
}

TEST_F(SurfaceTest, TheSwitchEmptiesTheAreaAtOnceAndDropsRebuildsThatEndAfterIt) {
  struct Case {
    const char* what;
    bool offBeforeLanding;  // the switch goes off while the rebuild runs
    bool onAgain;           // and on again before it lands
    bool meshAfter;
    uint64_t dropped;
  } cases[] = {
      {"off while rebuilding", true, false, false, 1},
      {"off and on while rebuilding", true, true, true, 1},
      {"undisturbed", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settle();
    const uint64_t dropped = surface->dropped();
    surface->MarkDirty();
    Frames(1);  // starts the rebuild
    ASSERT_TRUE(surface->rebuilding());
    if (c.offBeforeLanding) {
      NavMesh::SetBuildEnabled(false);
      EXPECT_TRUE(NavMesh::empty());
      NavMeshHit hit;
      EXPECT_FALSE(NavMesh::SamplePosition({5, 0, 0}, hit, 9999));
    }
    AwaitHandOver();
    if (c.onAgain) NavMesh::SetBuildEnabled(true);
    Frames(1);  // the first rebuild lands
    if (c.offBeforeLanding) {
      EXPECT_TRUE(NavMesh::empty()) << "the overtaken mesh is not taken";
    }
    Settle();
    EXPECT_EQ(!NavMesh::empty(), c.meshAfter);
    EXPECT_EQ(surface->dropped() - dropped, c.dropped);
    NavMesh::SetBuildEnabled(true);
  }
}

TEST_F(SurfaceTest, WhileRebuildsAreHeldNoneStartsAndOneFromTheLatestSourcesFollowsTheHold) {
  Settle();
  const uint64_t started = surface->started(), taken = surface->taken();
  std::optional<NavMesh::RebuildHold> hold;
  hold.emplace();
  for (const Vector3 at : {Vector3{-10, 0, 30}, Vector3{-20, 0, 30}, Vector3{-30, 0, 30}}) {
    auto* more = GameObject::Create("More");
    more->transform()->SetPosition(at);
    more->AddComponent<WalkableArea>()->SetSize({4, 4});
    Frames(3);
  }
  EXPECT_EQ(surface->started(), started) << "nothing starts while held";
  EXPECT_TRUE(surface->rebuilding()) << "a rebuild is due: the pedestrians wait for it";
  EXPECT_TRUE(NavMesh::IsOnArea({20, 0, 20})) << "the mesh before the hold stays in use";
  hold.reset();
  Settle();
  EXPECT_EQ(surface->started(), started + 1);
  EXPECT_EQ(surface->taken(), taken + 1);
  for (const Vector3 at : {Vector3{-10, 0, 30}, Vector3{-20, 0, 30}, Vector3{-30, 0, 30}})
    EXPECT_TRUE(NavMesh::IsOnArea(at)) << at.x;
}

TEST_F(SurfaceTest, AChangeOrAHoldStopsTheRunningRebuildAndTheMeshInUseStays) {
  struct Case {
    const char* what;
    bool hold;          // a hold is taken while the rebuild runs, and let go after it landed
    uint64_t started;   // rebuilds started from the first on
  } cases[] = {{"a source added", false, 2}, {"a hold", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settle();
    const uint64_t started = surface->started(), ended = surface->taken() + surface->stoppedEarly();
    surface->MarkDirty();
    Frames(1);  // starts the rebuild
    ASSERT_EQ(surface->started(), started + 1);
    std::optional<NavMesh::RebuildHold> hold;
    if (c.hold) {
      hold.emplace();
    } else {
      auto* more = GameObject::Create("More");
      more->transform()->SetPosition({-10, 0, 30});
      more->AddComponent<WalkableArea>()->SetSize({4, 4});
    }
    AwaitHandOver();
    Frames(1);  // the stopped rebuild lands
    EXPECT_TRUE(NavMesh::IsOnArea({20, 0, 20})) << "a stopped rebuild leaves the mesh in use";
    EXPECT_TRUE(surface->rebuilding()) << "the latest sources are still to be built";
    hold.reset();
    Settle();
    EXPECT_EQ(surface->started(), started + c.started);
    // A rebuild may reach its end before it reads that it was stopped; its whole mesh is then taken.
    EXPECT_EQ(surface->taken() + surface->stoppedEarly(), ended + c.started);
    if (!c.hold) {
      EXPECT_TRUE(NavMesh::IsOnArea({-10, 0, 30}));
    }
  }
}

TEST_F(SurfaceTest, AnAgentWalksRoundTheCornerAndStopsWhenTheAreaEmpties) {
  Settle();
  auto* go = GameObject::Create("Walker");
  go->transform()->SetPosition({1, 0, 0});
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetSpeed(4);
  ASSERT_TRUE(agent->isOnNavMesh()) << NavMesh::empty();
  ASSERT_TRUE(agent->SetDestination({20, 0, 28}));
  EXPECT_NEAR(agent->remainingDistance(), 19 + 28, 4);
  Frames(60 * 6);  // 24 units: round the corner
  EXPECT_GT(go->transform()->position().z, 3);
  NavMesh::SetBuildEnabled(false);
  const Vector3 held = go->transform()->position();
  Frames(30);
  EXPECT_EQ(go->transform()->position(), held);
  NavMesh::SetBuildEnabled(true);
  Settle();
  Frames(60 * 10);
  EXPECT_NEAR(Vector3::Distance(go->transform()->position(), {20, 0, 28}), 0, 0.3f);
}

}  // namespace
}  // namespace eng::testing
