// Pedestrians: their placement and arrival, the spawner under the pedestrian switch, the stopper areas,
// the scene without markers, and the switch emptying the navigation mesh.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ambience/graph_controller.h"
#include "ambience/human.h"
#include "ambience/human_controller.h"
#include "ambience/human_crossing_light.h"
#include "ambience/human_destination_point.h"
#include "ambience/human_spawner.h"
#include "ambience/human_stopper.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/nav/walkable_area.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Two pedestrian templates are registered as resources, a spawner makes one walker of each, and
// the markers tell them where to go. With a HumanController beside the spawner the walkers are
// driven by the frames; without it a test calls OnUpdate by hand. The tests run at 60 frames a
// second, and walkers move 2 units a second, which the waiting times below rely on.
class HumanTest : public eng::testing::EngineTest {
 protected:
  // One test calls this again by itself after resetting the engine, so it has to build everything
  // the tests need from an empty world.
  void SetUp() override {
    EngineTest::SetUp();
    eng::NavMesh::Reset();
    for (int i = 0; i < 2; ++i)
      eng::Resources::Register(Path(i), eng::Template{"Walker" + std::to_string(i), [](GameObject& root) {
                                                        root.AddComponent<eng::NavMeshAgent>();
                                                        root.AddComponent<Human>()->_speed = 2;
                                                        // The body is a child with its own renderer; the
                                                        // test without markers looks at it to see that a
                                                        // walker is hidden.
                                                        GameObject::Create("Body", root.transform())->AddComponent<eng::MeshRenderer>();
                                                      }});
    auto* ground = GameObject::Create("Square");
    ground->AddComponent<eng::WalkableArea>()->SetSize({100, 100});
  }
  void TearDown() override {
    EngineTest::TearDown();
    // Templates are registered apart from the scene's objects, so they are taken out by path, once
    // the objects made from them are gone.
    for (int i = 0; i < 2; ++i) eng::Resources::Unregister(Path(i));
    eng::NavMesh::Reset();
    GraphController::Humans = false;
  }
  static std::string Path(int i) { return "Test/Walker" + std::to_string(i); }
  static GameObject* MarkerAt(Vector3 at) {
    auto* go = GameObject::Create("Marker");
    go->transform()->SetPosition(at);
    go->AddComponent<HumanDestinationPoint>();
    return go;
  }
  // A spawner of the two templates, spawning now with the switch as stored.
  static HumanSpawner* Spawner(bool withDriver = true) {
    auto* go = GameObject::Create("Pedestrians");
    // The object stays off until both templates are in the list, since the spawner makes its
    // pedestrians when it wakes.
    go->SetActive(false);
    if (withDriver) go->AddComponent<HumanController>();
    auto* spawner = go->AddComponent<HumanSpawner>();
    for (int i = 0; i < 2; ++i) spawner->_characterPrefs.push_back(eng::Resources::Load(Path(i)));
    go->SetActive(true);
    return spawner;
  }
  // It gives null when nothing has been spawned. The walker belongs to the spawner, so the pointer
  // is good only until the switch or the spawner removes it.
  static Human* First(HumanSpawner* spawner) { return spawner->humans().empty() ? nullptr : spawner->humans().front().get(); }
  static Vector3 At(const Human* human) { return human->transform()->position(); }

  eng::TempDataDir _dataDir;
};

TEST_F(HumanTest, APedestrianArrivesWithinTheSquaredStopDistanceAndIsSentOn) {
  struct Case {
    float away;
    bool arrived;
  } cases[] = {{1.4f, true}, {1.5f, false}};
  // Squared, 1.4 is 1.96 and 1.5 is 2.25, so the limit for the squared distance lies between them.
  // Comparing squares saves the root.
  for (const Case c : cases) {
    SCOPED_TRACE(c.away);
    // The fixture has already set up a world, and each case needs a new one, so it is cleared and
    // SetUp is called again by hand.
    eng::Engine::ResetForTests();
    SetUp();
    GameObject* marker = MarkerAt({10, 0, 0});
    // No driver here, so nothing but the OnUpdate call below can send the walker on.
    Human* human = First(Spawner(false));
    ASSERT_NE(human, nullptr);
    Frames(5);
    ASSERT_TRUE(human->initDone());
    EXPECT_EQ(At(human), Vector3(10, 0, 0)) << "placed on the marker";
    ASSERT_EQ(human->destPoint(), Vector3(10, 0, 0));

    // The marker moves after the walker has taken its destination. The walker keeps the old point
    // until it arrives, so the new point shows that it was sent on.
    marker->transform()->SetPosition({-20, 0, 5});
    human->transform()->SetPosition({10 + c.away, 0, 0});
    human->OnUpdate(1.0f / 60);
    EXPECT_EQ(human->destPoint(), c.arrived ? Vector3(-20, 0, 5) : Vector3(10, 0, 0));
    EXPECT_EQ(human->GetAngent()->hasPath(), c.arrived);
  }
}

TEST_F(HumanTest, SwitchingOffAndOnGivesOnePedestrianPerTemplate) {
  MarkerAt({0, 0, 0});
  struct Case {
    const char* what;
    std::vector<bool> switches;
    size_t pedestrians;
  } cases[] = {
      {"on", {true}, 2},
      {"on, off, on", {true, false, true}, 2},
      {"on twice", {true, true}, 2},
      {"on, off", {true, false}, 0},
  };
  HumanSpawner* spawner = Spawner();
  // The cases share one spawner and follow each other without a reset, so each begins with the
  // pedestrians the one before left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool on : c.switches) GraphController::SetHumans(on);
    Frames(5);
    // Three counts are compared: the spawner's own list, the static list and the objects in the
    // scene, inactive ones included. A walker dropped from a list but not destroyed would show up
    // in the last.
    EXPECT_EQ(spawner->humans().size(), c.pedestrians);
    EXPECT_EQ(Human::Humans.size(), c.pedestrians);
    EXPECT_EQ(GameObject::FindObjectsOfType<Human>(true).size(), c.pedestrians);
  }
  spawner->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Human::Humans.empty()) << "a disabled spawner removes its pedestrians";
}

TEST_F(HumanTest, AStopperHoldsAPedestrianEvenAfterANewDestinationUntilItIsSwitchedOff) {
  GameObject* marker = MarkerAt({0, 0, 0});
  auto* stop = GameObject::Create("Stop");
  stop->transform()->SetPosition({10, 0, 0});
  auto* stopper = stop->AddComponent<HumanStopper>();
  stopper->_size = {2, 4, 4};  // x 9..11
  GraphController::SetHumans(true);
  HumanSpawner* spawner = Spawner();
  Human* human = First(spawner);
  Frames(5);
  ASSERT_TRUE(human->initDone());
  // The other walker would head for the same marker and be held too, and the count of one below
  // would be wrong.
  spawner->humans().back()->gameObject()->SetActive(false);  // one walker is enough

  // The marker goes to the middle of the stopper's area, so the way there leads over its edge.
  marker->transform()->SetPosition({10, 0, 0});
  human->transform()->SetPosition({0.5f, 0, 0});  // away from its destination: the driver sends it on
  // Six seconds at 2 units a second would cover 12 units, more than the 8.5 to the edge at 9, so
  // it is the area that stops the walker and not the time.
  Frames(60 * 6);
  EXPECT_NEAR(At(human).x, 9, 0.1f) << "held at the edge of the area";
  ASSERT_EQ(stopper->held().size(), 1u);

  // Within reach of its destination it is sent on by the driver, and stays.
  marker->transform()->SetPosition({-20, 0, 0});
  Frames(60 * 3);
  // At 9 the walker is 1 unit from its destination at 10, which counts as arrived, so the driver
  // gives it a new one. The new destination reaches the agent, but the hold must outlast it.
  EXPECT_EQ(human->destPoint(), Vector3(-20, 0, 0));
  EXPECT_EQ(human->GetAngent()->destination(), Vector3(-20, 0, 0));
  EXPECT_NEAR(At(human).x, 9, 0.1f);

  // Leaving releases nothing; switching the area off does.
  stop->SetActive(false);
  // The release happens in the switching itself, before a frame has run.
  EXPECT_TRUE(stopper->held().empty());
  Frames(60);
  // One second at 2 units a second takes the walker from 9 to about 7 on its way to -20, so it has
  // to be below 8.
  EXPECT_LT(At(human).x, 8);
}

// Several areas look at the same pedestrian in one frame; it is carried by the objects above it, which
// move, turn and change between the looks.
TEST_F(HumanTest, StoppersFollowAPedestrianMovedByTheObjectsAboveIt) {
  // The walker hangs two levels down, so moving the street changes its place in the world without
  // touching its own transform. A stopper that watched only the walker's own changes would miss
  // it.
  auto* street = GameObject::Create("Street");
  auto* carrier = GameObject::Create("Carrier", street->transform());
  auto* walker = GameObject::Create("Walker", carrier->transform());
  walker->transform()->SetLocalPosition({1, 0, 0});
  Human* human = walker->AddComponent<Human>();
  auto stopperAt = [](const char* name, Vector3 at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* stopper = go->AddComponent<HumanStopper>();
    // The size is the full width, so each area reaches 1 unit to either side of its middle: the
    // east one covers x from 19 to 21.
    stopper->_size = {2, 4, 2};
    return stopper;
  };
  HumanStopper* east = stopperAt("East", {20, 0, 0});
  HumanStopper* north = stopperAt("North", {0, 0, 20});
  HumanStopper* everywhere = stopperAt("Everywhere", {0, 0, 0});
  everywhere->_size = {1000, 100, 1000};
  struct Step {
    const char* what;
    std::function<void()> move;
    bool east, north;
  };
  // The street at 19 plus the walker's 1 makes x 20, inside the east area. Turned by -90 degrees,
  // the local x of 20 becomes a z of 20, inside the north one. East stays true afterwards because
  // a held walker is not released by leaving. In the last step the street moves away without the
  // walker, which is no longer its child.
  const std::vector<Step> steps = {
      {"where it was made", [] {}, false, false},
      {"its street moved east", [&] { street->transform()->SetPosition({19, 0, 0}); }, true, false},
      {"its street turned a right angle, which carries it north", [&] {
         street->transform()->SetPosition({0, 0, 0});
         street->transform()->SetEulerAngles({0, -90, 0});
         carrier->transform()->SetLocalPosition({0, 0, 0});
         walker->transform()->SetLocalPosition({20, 0, 0});
       },
       true, true},
      {"reparented to the world's origin keeping its place", [&] {
         walker->transform()->SetParent(nullptr);
         street->transform()->SetPosition({500, 0, 500});
       },
       true, true},
  };
  for (const Step& step : steps) {
    step.move();
    Frames(1);
    // The position the pedestrian reports has to match its transform after each change above it,
    // or the areas would test a stale place.
    EXPECT_EQ(human->position(), walker->transform()->position()) << step.what;
    EXPECT_EQ(!east->held().empty(), step.east) << step.what;
    EXPECT_EQ(!north->held().empty(), step.north) << step.what;
    EXPECT_EQ(everywhere->held().size(), 1u) << step.what;
  }
  // A pedestrian that joins while nothing moves is seen too.
  auto* late = GameObject::Create("Late");
  late->transform()->SetPosition({0, 0, 20.5f});
  // This frame passes with the object there but no pedestrian on it, so in the next one nothing
  // moves and only the joining is new.
  Frames(1);
  late->AddComponent<Human>();
  Frames(1);
  // 20.5 lies between 19 and 21, so the newcomer is held in the north area next to the walker
  // already there.
  EXPECT_EQ(north->held().size(), 2u);
  EXPECT_EQ(everywhere->held().size(), 2u);
}

// Pedestrians made from west to east in another order than they stand: an area holds them in the order they
// were made, and follows its own moves (by the objects above it) and changes of its size.
TEST_F(HumanTest, AnAreaHoldsPedestriansInTheirOrderAndFollowsItsOwnMovesAndSize) {
  auto pedestrianAt = [](const char* name, Vector3 at) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<Human>();
  };
  // They are made as 21, 23, 19, so a list sorted by place would differ from one in the order of
  // making.
  Human* middle = pedestrianAt("Middle", {21, 0, 0});
  Human* east = pedestrianAt("East", {23, 0, 0});
  Human* west = pedestrianAt("West", {19, 0, 0});
  pedestrianAt("Far", {60, 0, 0});
  auto* crossing = GameObject::Create("Crossing");
  // The area is a child of the crossing, so moving the crossing moves the area without a change to
  // the area's own transform.
  auto* area = GameObject::Create("Area", crossing->transform());
  auto* stopper = area->AddComponent<HumanStopper>();
  stopper->_size = {2, 4, 2};
  // The held list keeps handles, so they are turned into bare pointers to compare them with the
  // expected ones, order included.
  auto held = [stopper] {
    std::vector<Human*> out;
    for (const auto& human : stopper->held()) out.push_back(human.get());
    return out;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<Human*> held;
  };
  // Around 21, a width of 2 covers 20 to 22 and holds only the middle one; a width of 5 covers
  // 18.5 to 23.5 and takes in 19 and 23 as well. The one at 60 stays out throughout.
  const std::vector<Step> steps = {
      {"away from all", [] {}, {}},
      {"its crossing moved onto the middle one", [&] { crossing->transform()->SetPosition({21, 0, 0}); }, {middle}},
      {"grown over three", [&] { stopper->_size = {5, 4, 2}; }, {middle, east, west}},
      {"grown over a number that is none",
       [&] {
         // Changing the size lets nobody go, so the area is switched off and on first to start
         // with an empty list.
         stopper->SetEnabled(false);
         stopper->SetEnabled(true);
         // Comparisons with a NaN are false, so such an area holds nobody. The step after it shows
         // that the area recovers once the size is a number again.
         stopper->_size = {std::nanf(""), 4, 2};
       },
       {}},
      {"grown back over three", [&] { stopper->_size = {5, 4, 2}; }, {middle, east, west}},
  };
  for (const Step& step : steps) {
    step.change();
    Frames(1);
    EXPECT_EQ(held(), step.held) << step.what;
  }
}

TEST_F(HumanTest, TheCrossingLightHoldsOneSetOfCrossingsAtATimeAndSwapsThemEveryPeriod) {
  auto* light = GameObject::Create("Junction")->AddComponent<HumanCrossingLight>();
  light->_period = 2;
  GameObject* first = GameObject::Create("Over the street");
  GameObject* second = GameObject::Create("Over the cross street");
  light->_firstStops = {first};
  light->_secondStops = {second};
  struct Step {
    float seconds;
    bool firstHeld;
  } steps[] = {{0.5f, true}, {2, false}, {2, true}};
  // The times add up: the looks are at 0.5, 2.5 and 4.5 seconds, each half a second clear of the
  // swaps at 2 and 4, so a frame more or less does not matter.
  for (const Step& s : steps) {
    Frames(static_cast<int>(s.seconds * 60));
    EXPECT_EQ(first->activeSelf(), s.firstHeld) << s.seconds;
    EXPECT_EQ(second->activeSelf(), !s.firstHeld) << s.seconds;
  }
}

TEST_F(HumanTest, WithoutMarkersPedestriansAreCreatedHiddenAndIdle) {
  GraphController::SetHumans(true);
  HumanSpawner* spawner = Spawner();
  Frames(10);
  // The count is asserted first, because the loop below would pass without checking anything if
  // there were no pedestrians.
  ASSERT_EQ(spawner->humans().size(), 2u);
  for (const auto& human : spawner->humans()) {
    EXPECT_FALSE(human->initDone());
    // With no place to stand, the walker's agent and renderer are both off, so it neither moves
    // nor shows at the origin.
    EXPECT_FALSE(human->GetAngent()->enabled());
    EXPECT_FALSE(human->gameObject()->GetComponentInChildren<eng::MeshRenderer>()->enabled());
    EXPECT_EQ(At(human.get()), Vector3::zero());
  }
  // A marker that appears later does not bring them to life: they looked for a place when they
  // started and do not look again.
  MarkerAt({5, 0, 5});
  Frames(10);
  for (const auto& human : spawner->humans()) EXPECT_EQ(At(human.get()), Vector3::zero()) << "their start has ended";
}

// With the navigation-mesh builder in the scene: the switch empties the mesh, and a rebuild that ends after
// it went off is dropped.
class HumanMeshTest : public HumanTest {
 protected:
  // The markers stand before the builder is made, and the walkers have two places to choose from
  // on the mesh.
  void SetUp() override {
    HumanTest::SetUp();
    MarkerAt({0, 0, 0});
    MarkerAt({20, 0, 20});
    builder = GameObject::Create("Builder")->AddComponent<eng::NavMeshSurface>();
  }
  void Settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A rebuild ends on another thread but lands through the main thread, so frames must run while
    // waiting. The short sleep gives the worker time, and the limit of 20 seconds keeps a stuck
    // rebuild from hanging the test.
    while (builder->rebuilding() && std::chrono::steady_clock::now() < until) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The mesh may have landed in the last frame, so a few more let the pedestrians find their
    // places on it.
    Frames(5);
  }
  static void AwaitHandOver() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // No frames are run here on purpose: the finished rebuild stays queued for the main thread and
    // has not landed when the wait ends.
    while (eng::MainThread::Pending() == 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  eng::NavMeshSurface* builder = nullptr;
};

TEST_F(HumanMeshTest, TheSwitchEmptiesTheMeshAndARebuildEndingAfterItGoesOffIsDropped) {
  GraphController::SetHumans(true);
  HumanSpawner* spawner = Spawner();
  Settle();
  ASSERT_FALSE(eng::NavMesh::empty());
  for (const auto& human : spawner->humans()) {
    EXPECT_TRUE(human->initDone()) << "placed once the mesh landed";
    EXPECT_TRUE(eng::NavMesh::IsOnArea(At(human.get())));
  }

  struct Case {
    const char* what;
    bool onFirst;  // the switch goes on (a rebuild starts) before it goes off
    uint64_t dropped;
  } cases[] = {{"off", false, 0}, {"on, then off before the rebuild lands", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter runs on over both cases, so each one compares the difference.
    const uint64_t dropped = builder->dropped();
    if (c.onFirst) {
      GraphController::SetHumans(true);
      // If no rebuild were under way at this point, the case would be the same as plain off and
      // prove nothing about dropping.
      ASSERT_TRUE(builder->rebuilding());
    }
    GraphController::SetHumans(false);
    // The mesh is empty before any frame has run, so nobody can path over it in the meantime.
    EXPECT_TRUE(eng::NavMesh::empty()) << "at once";
    // The rebuild has to end after the switch went off and before frames run, so that the result
    // Settle brings in is an outdated one. It is then dropped, and the counter rises by one.
    if (c.onFirst) AwaitHandOver();
    Settle();
    EXPECT_TRUE(eng::NavMesh::empty());
    eng::NavMeshHit hit;
    // With the mesh empty, not even the origin, where a marker stands, has a point within the
    // radius pedestrians search.
    EXPECT_FALSE(eng::NavMesh::SamplePosition({0, 0, 0}, hit, Human::_samplePositionRadius));
    EXPECT_EQ(builder->dropped() - dropped, c.dropped);
    EXPECT_TRUE(spawner->humans().empty());
  }
  // Dropping a rebuild must not block later ones: switching on again builds a new mesh and brings
  // both pedestrians back.
  GraphController::SetHumans(true);
  Settle();
  EXPECT_FALSE(eng::NavMesh::empty());
  EXPECT_EQ(spawner->humans().size(), 2u);
}

}  // namespace
