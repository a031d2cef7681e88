// Pedestrians in the authored city: the navigation mesh over its pavements and crossings reaches every
// destination marker, and the pedestrians keep walking, also after a street grows by a segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "ambience/human.h"
#include "ambience/human_destination_point.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/walkable_area.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/owned_streets.h"
#include "tests/world/world_fixture.h"
#include "world/city_pedestrians.h"
#include "world/street_point.h"

namespace {

using eng::Vector3;

class CityPedestriansTest : public test::WorldSceneTest {
 protected:
  // The order matters: the player and the streets are set before the scene loads, the mesh builder
  // is fetched once the scene exists, and settling comes last because binding the two streets
  // opens segments.
  void SetUp() override {
    WorldSceneTest::SetUp();
    LoginController::LoginResponse.data._id = "A";
    test::AddOwnedStreets({"A", "B"});
    test::SceneBuilder().City().Pedestrians().Load();
    street = Bind(2, "A");
    Bind(3, "B");
    builder = eng::NavMesh::builder();
    ASSERT_NE(builder, nullptr);
    Settle();
  }
  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "s" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }
  // Frames until the mesh is built (the worker runs in wall time) and the pedestrians stand on it.
  void Settle() {
    // The build takes real time, so the wait is limited by the clock and not by a number of
    // frames. The short sleep leaves the worker time to run, and a build that hangs fails after 60
    // seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (builder->rebuilding() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(builder->rebuilding());
    Frames(5);
  }
  // A minute of frames at 30 a second: every pedestrian walks on, stopping only at a crossing's light.
  static void WalkAMinute() {
    // For one pedestrian: the last position, the distance covered, and the current and longest
    // pauses in seconds.
    struct Track {
      Vector3 last;
      float walked = 0, still = 0, longestStill = 0;
    };
    std::map<const Human*, Track> tracks;
    // Starting from the real positions keeps the first step from being measured from a default
    // point.
    for (const Human* h : Human::Humans) tracks[h].last = h->transform()->position();
    constexpr float dt = 1.0f / 30;
    // 1800 frames of 1/30 second make the minute.
    for (int frame = 0; frame < 30 * 60; ++frame) {
      Frames(1, dt);
      for (const Human* h : Human::Humans) {
        Track& t = tracks[h];
        const float step = Vector3::Distance(h->transform()->position(), t.last);
        t.last = h->transform()->position();
        t.walked += step;
        // A move above 0.0001 ends the pause, and anything smaller lengthens it by one frame.
        // About 480 still frames in a row reach the limit of 16 seconds checked below.
        t.still = step > 1e-4f ? 0 : t.still + dt;
        t.longestStill = std::max(t.longestStill, t.still);
      }
    }
    // A pedestrian that appeared during the walk would have added an entry of its own, so this
    // also shows that the set stayed the same.
    ASSERT_EQ(tracks.size(), static_cast<size_t>(CityPedestrians::Models * CityPedestrians::CopiesPerModel));
    for (const auto& [human, t] : tracks) {
      EXPECT_TRUE(human->initDone());
      // More than 30 units in a minute is an average above half a unit a second, pauses included.
      EXPECT_GT(t.walked, 30) << human->name();
      EXPECT_LT(t.longestStill, 16) << human->name() << " at " << t.last.x << "," << t.last.z;
      EXPECT_TRUE(eng::NavMesh::IsOnArea(t.last)) << human->name();
    }
  }

  eng::TempDataDir _dataDir;
  StreetPoint* street = nullptr;
  eng::NavMeshSurface* builder = nullptr;
};

TEST_F(CityPedestriansTest, TheMeshCoversThePavementsAndReachesEveryDestination) {
  ASSERT_FALSE(eng::NavMesh::empty());
  const auto& sources = eng::NavMesh::Sources();
  ASSERT_GT(sources.size(), 100u);
  for (const eng::WalkableArea* area : sources) {
    const eng::WalkableRect r = area->rect();
    const bool alongZ = r.size.y > r.size.x;
    // Three points are tried along the longer side, the outer two one unit in from the ends. A
    // rectangle of 4 by 20 is sampled along z at -9, 0 and 9 from its centre.
    const float reach = (alongZ ? r.size.y : r.size.x) / 2 - 1;
    for (float t : {-reach, 0.0f, reach}) {
      const Vector3 p = r.centre + (alongZ ? Vector3{0, 0, t} : Vector3{t, 0, 0});
      EXPECT_TRUE(eng::NavMesh::IsOnArea(p)) << area->gameObject()->name() << " at " << p.x << "," << p.z;
    }
  }
  const auto& markers = HumanDestinationPoint::AllPoints;
  // The minimum keeps the loop from passing on an empty list, and front() below needs at least one
  // marker.
  ASSERT_GT(markers.size(), 200u);
  const Vector3 from = markers.front()->transform()->position();
  std::vector<Vector3> corners;
  for (const HumanDestinationPoint* marker : markers) {
    const Vector3 to = marker->transform()->position();
    ASSERT_TRUE(eng::NavMesh::IsOnArea(to)) << to.x << "," << to.z;
    // All paths start at the first marker, so a piece of pavement cut off from the rest fails
    // here. The first marker is also tried against itself, which must count as reachable.
    EXPECT_TRUE(eng::NavMesh::CalculatePath(from, to, corners)) << "to " << to.x << "," << to.z;
  }
}

TEST_F(CityPedestriansTest, PedestriansKeepWalkingAlsoAfterASegmentOpensAndTheMeshIsRebuilt) {
  WalkAMinute();
  const int segments = street->GetOpenedSegmentsCount();
  const uint64_t taken = builder->taken();
  street->OpenNextSegment();
  // These frames let the rebuild begin. Settle stops waiting as soon as rebuilding() is false, so
  // calling it too early could return with the old mesh still in use.
  Frames(10);
  ASSERT_EQ(street->GetOpenedSegmentsCount(), segments + 1);
  Settle();
  EXPECT_GT(builder->taken(), taken) << "the new pavements were built in";
  const Vector3 newSegment = street->transform()->position() + Vector3{CityPedestrians::PavementOffset, 0, 45};
  EXPECT_TRUE(eng::NavMesh::IsOnArea(newSegment + Vector3{0, CityPedestrians::PavementHeight, 0}));
  // The tracks are local to the call, so the second minute has to meet the same limits by itself.
  WalkAMinute();
}

}  // namespace
