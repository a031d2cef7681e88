// The traffic: cars along their curves, waiting and turning ghost when blocked, the successors of the
// curves, and the traffic lights.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ambience/traffic_controller.h"
#include "ambience/traffic_light.h"
#include "ambience/vehicle.h"
#include "ambience/vehicle_path.h"
#include "ambience/vehicle_path_controller.h"
#include "ambience/vehicle_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread.h"
#include "engine/core/resources.h"
#include "engine/math/random.h"
#include "engine/physics/box_collider.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::GameObject;
using eng::Vector3;

// Cars can be moved in two ways here: calling OnUpdate with a chosen step gives exact times, while
// Frames lets the driver created in SetUp move them. Paths and cars are registered in static
// lists, so tests that loop over cases destroy their objects before the next round.
class TrafficTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fixed seed makes random choices, such as which curve a car takes, the same in every run.
    eng::Random::InitState(7);
    GameObject::Create("Driver")->AddComponent<VehiclePathController>();
  }

  // A curve through the points, travelled in the time.
  static VehiclePath* Path(const std::string& name, const std::vector<Vector3>& points, float time = 2) {
    GameObject* go = GameObject::Create(name);
    // The object stays inactive until its points and its time are set, so the path is enabled with
    // complete data. Left active, it would be enabled as soon as the component is added, still
    // without a point.
    go->SetActive(false);
    auto* path = go->AddComponent<VehiclePath>();
    for (Vector3 p : points) {
      GameObject* point = GameObject::Create(name + "Point", go->transform());
      point->transform()->SetPosition(p);
      path->_points.push_back(point->transform());
    }
    path->_transitionTime = time;
    go->SetActive(true);
    return path;
  }
  // A car facing +z with a collider and its look-ahead ray from its front.
  static Vehicle* Car(Vector3 at = {}) {
    GameObject* go = GameObject::Create("Car");
    go->transform()->SetPosition(at);
    auto* car = go->AddComponent<Vehicle>();
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->SetSize({2, 1.5f, 4});
    box->SetCenter({0, 0.75f, 0});
    car->_collider = box;
    // The box is 4 long and centred on the car, so its front lies at z = 2. The ray's origin at
    // 2.2 is 0.2 ahead of that, outside the car's own collider, which would otherwise be in its
    // way.
    GameObject* check = GameObject::Create("Check", go->transform());
    check->transform()->SetLocalPosition({0, 0.7f, 2.2f});
    car->_checkOrigin = check->transform();
    return car;
  }
  // The box is 1 deep along z: placed at z = 4 it begins at 3.5, which is 1.3 in front of the ray
  // of a car standing at the origin. At y = 1 it reaches from 0 to 2 and so covers the ray's
  // height of 0.7.
  static GameObject* Obstacle(Vector3 at) {
    GameObject* go = GameObject::Create("Obstacle");
    go->transform()->SetPosition(at);
    go->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 1});
    return go;
  }
  // Works out the successors at once, without running a frame. It needs the controller that SetUp
  // adds, since it goes through Instance.
  static void CalculatePaths() { VehiclePathController::Instance->CalculatePaths(); }
};

// The blocked time adds up over the steps, and the limit is inclusive: 2.5 + 2.5 is exactly 5 in
// float and already makes a ghost, while 49 steps of 0.1 stop at about 4.9 and do not. Every case
// then drives on freely for 1.5, 1.5 and 0.1 s, so cars that never were ghosts pass through the
// same checks with their collider on throughout.
TEST_F(TrafficTest, ABlockedCarTurnsGhostOnlyAfterFiveSecondsAndStaysGhostForThree) {
  struct Case {
    const char* what;
    std::vector<float> blocked;  // steps while the road ahead is taken
    bool ghost;
  };
  const std::vector<Case> cases = {
      {"blocked 4.9 s", {4.9f}, false},
      {"blocked 4.9 s in small steps", std::vector<float>(49, 0.1f), false},
      {"blocked 5 s", {2.5f, 2.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VehiclePath* path = Path("Road", {{0, 0, 0}, {0, 0, 50}}, 10);
    Vehicle* car = Car();
    car->SetVehiclePath(path);
    GameObject* obstacle = Obstacle({0, 1, 4});
    for (float dt : c.blocked) car->OnUpdate(dt);
    EXPECT_EQ(car->transform()->position(), Vector3{}) << "a blocked car stays";
    EXPECT_FLOAT_EQ(car->GetTimer(), 0);
    obstacle->SetActive(false);
    car->OnUpdate(1.5f);
    EXPECT_GT(car->transform()->position().z, 0) << "free again, it drives on";
    EXPECT_EQ(car->GetStopTime(), 0);
    EXPECT_EQ(!car->_collider->enabled(), c.ghost);
    car->OnUpdate(1.5f);
    EXPECT_EQ(!car->_collider->enabled(), c.ghost) << "still ghost 3 s after";
    // Two steps of 1.5 s use up the ghost time, yet the collider is still off after them. It comes
    // back in the update that follows, here the one of 0.1 s.
    EXPECT_LE(car->GetGhostTime(), 0);
    car->OnUpdate(0.1f);
    EXPECT_TRUE(car->_collider->enabled()) << "3 s after the last blocked frame the ghost is solid again";
    // The next case builds its road, car and obstacle in the same places, so leftovers would block
    // its ray or join its curves.
    eng::Destroy(path->gameObject());
    eng::Destroy(car->gameObject());
    eng::Destroy(obstacle);
    Frames(1);
  }
}

// Turned towards each other at x = -2.5 and 2.5, the cars have their fronts at -0.5 and 0.5, each
// in the other's way. Sixty steps of 0.1 s make 6 s, which is past the 5 s of waiting but less
// than 3 s into a ghost time begun then. The sum is above zero as soon as one car has ghost time
// left; the two timers show that both moved along.
TEST_F(TrafficTest, TwoCarsBlockingEachOtherBothTurnGhostAndDriveOn) {
  VehiclePath* east = Path("East", {{-20, 0, 0}, {20, 0, 0}}, 8);
  VehiclePath* west = Path("West", {{20, 0, 0}, {-20, 0, 0}}, 8);
  Vehicle* a = Car({-2.5f, 0, 0});
  Vehicle* b = Car({2.5f, 0, 0});
  a->transform()->SetRotation(eng::Quaternion::LookRotation(Vector3::right()));
  b->transform()->SetRotation(eng::Quaternion::LookRotation(Vector3::left()));
  a->SetVehiclePath(east);
  b->SetVehiclePath(west);
  for (int i = 0; i < 60; ++i) {
    a->OnUpdate(0.1f);
    b->OnUpdate(0.1f);
  }
  EXPECT_GT(a->GetGhostTime() + b->GetGhostTime(), 0);
  EXPECT_GT(a->GetTimer(), 0);
  EXPECT_GT(b->GetTimer(), 0);
}

// Four steps of 0.5 s add up to exactly the curve's 2 s, with no rounding, so the car stands at t
// = 1 and keeps its curve. Only the fifth step goes past the end: it moves the car to the
// successor with its timer at 0, or leaves it waiting if that successor is not registered.
TEST_F(TrafficTest, ACarReachesItsCurvesEndAfterItsTimeAndTakesTheFirstRegisteredSuccessorDrawn) {
  struct Case {
    const char* what;
    bool successorOn;
  };
  for (const Case& c : {Case{"successor registered", true}, Case{"successor switched off until later", false}}) {
    SCOPED_TRACE(c.what);
    VehiclePath* first = Path("First", {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    VehiclePath* next = Path("Next", {{0, 0, 10}, {0, 0, 30}});
    CalculatePaths();
    ASSERT_EQ(first->GetNextPaths(), std::vector<int>{next->GetPathId()});
    // Switched off after the successors were worked out. They are held as ids rather than
    // pointers, so the car can take the curve once it is registered again, without this test
    // calculating them anew.
    if (!c.successorOn) next->gameObject()->SetActive(false);
    Vehicle* car = Car();
    car->SetVehiclePath(first);
    for (int i = 0; i < 4; ++i) car->OnUpdate(0.5f);
    EXPECT_EQ(car->transform()->position(), (Vector3{0, 0, 10})) << "at the end after 2 s";
    EXPECT_EQ(car->GetVehiclePath(), first) << "t = 1 is not past the end";
    car->OnUpdate(0.5f);
    if (!c.successorOn) {
      EXPECT_EQ(car->GetVehiclePath(), first) << "waits at the end";
      // Five more seconds of waiting must neither push the car beyond the end nor make it give up
      // its curve.
      for (int i = 0; i < 10; ++i) car->OnUpdate(0.5f);
      EXPECT_EQ(car->GetVehiclePath(), first);
      EXPECT_EQ(car->transform()->position(), (Vector3{0, 0, 10}));
      next->gameObject()->SetActive(true);
      car->OnUpdate(0.5f);
    }
    EXPECT_EQ(car->GetVehiclePath(), next);
    EXPECT_EQ(car->GetTimer(), 0);
    eng::Destroy(first->gameObject());
    eng::Destroy(next->gameObject());
    eng::Destroy(car->gameObject());
    Frames(1);
  }
}

TEST_F(TrafficTest, CarsWaitBehindTheLoadingScreenAndSetOffOnceItIsGone) {
  VehiclePath* road = Path("Road", {{0, 0, 0}, {0, 0, 50}}, 10);
  CalculatePaths();
  Vehicle* car = Car();
  car->SetVehiclePath(road);
  // One frame first, so that the position and timer compared below are those of a car the driver
  // has already handled.
  Frames(1);
  const Vector3 start = car->transform()->position();
  const float timer = car->GetTimer();
  {
    // Stands for the loading screen. Cars are held for as long as this object lives, so the end of
    // the block is what lets them go.
    eng::MainThread::WakeOnWork loading;
    Frames(30);
    EXPECT_EQ(car->transform()->position(), start);
    EXPECT_EQ(car->GetTimer(), timer);
  }
  Frames(30);
  EXPECT_GT(car->GetTimer(), timer);
  EXPECT_GT(car->transform()->position().z, start.z);
}

TEST_F(TrafficTest, CurvesChainWhereAnEndLiesWithinTheSquareRootOfTwoOfAStart) {
  struct Case {
    Vector3 start;
    bool chained;
  };
  for (const Case& c : {Case{{1, 0, 1}, true}, Case{{0, 1.4f, 0}, true}, Case{{1.5f, 0, 0}, false}, Case{{0, 0, -1.5f}, false}}) {
    VehiclePath* ending = Path("Ending", {{0, 0, -10}, {0, 0, 0}});
    VehiclePath* starting = Path("Starting", {c.start, c.start + Vector3{0, 0, 10}});
    CalculatePaths();
    EXPECT_EQ(ending->GetNextPaths(), c.chained ? std::vector<int>{starting->GetPathId()} : std::vector<int>{})
        << c.start.x << ", " << c.start.y << ", " << c.start.z;
    eng::Destroy(ending->gameObject());
    eng::Destroy(starting->gameObject());
  }
  // A closed loop is its own successor.
  VehiclePath* loop = Path("Loop", {{0, 0, 0}, {10, 0, 10}, {1, 0, 0}});
  // The loop ends at (1, 0, 0), a distance of 1 from its start at the origin.
  CalculatePaths();
  EXPECT_EQ(loop->GetNextPaths(), std::vector<int>{loop->GetPathId()});
}

// Checks that looking up starts by cell gives the same answer as comparing each end with each
// start, and that the order of the cells does not show in the result.
TEST_F(TrafficTest, SuccessorsAreFoundWhereverTheEndLiesAndComeInRegistryOrder) {
  struct Case {
    Vector3 end;
    Vector3 start;
    bool chained;
  };
  // Pairs on both sides of cell borders, around the origin, far out and with a coordinate that is not a number.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The distances sit near the limit where it counts: 1.99 to 3.4 is 1.41 and chains, 3.9 to 2.1
  // is 1.8 and does not. At 1e20 the two points are equal and must chain, although such a
  // coordinate is too large for a 64-bit integer. Comparisons with NaN are false, so NaN never
  // chains, not even with itself.
  for (const Case& c : {Case{{1.9f, 0, 0}, {2.1f, 0, 0}, true}, Case{{-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, true},
                        Case{{3.9f, 0, 0}, {2.1f, 0, 0}, false}, Case{{0, 0, 1.99f}, {0, 0, 3.4f}, true},
                        Case{{-4001.3f, 2, 7999.5f}, {-4002.2f, 2, 8000.3f}, true},
                        Case{{1e20f, 0, 0}, {1e20f, 0, 0}, true}, Case{{nan, 0, 0}, {nan, 0, 0}, false},
                        Case{{0, 0, 0}, {0, 0, 2.5f}, false}}) {
    VehiclePath* ending = Path("Ending", {c.end - Vector3{0, 0, 10}, c.end});
    VehiclePath* starting = Path("Starting", {c.start, c.start + Vector3{0, 0, 10}});
    CalculatePaths();
    EXPECT_EQ(ending->GetNextPaths(), c.chained ? std::vector<int>{starting->GetPathId()} : std::vector<int>{})
        << c.end.x << ", " << c.end.z << " to " << c.start.x << ", " << c.start.z;
    eng::Destroy(ending->gameObject());
    eng::Destroy(starting->gameObject());
    Frames(1);
  }
  // Starts in four cells around one end, registered in an order the cells do not follow.
  VehiclePath* ending = Path("Ending", {{0, 0, -10}, {0, 0, 0}});
  // All four starts are about 0.71 from the end, one in each quadrant, so all of them chain. The
  // ids are collected in the order of creation, which is the order the successors must come in.
  std::vector<int> expected;
  for (Vector3 at : {Vector3{0.5f, 0, -0.5f}, Vector3{-0.5f, 0, 0.5f}, Vector3{0.5f, 0, 0.5f}, Vector3{-0.5f, 0, -0.5f}})
    expected.push_back(Path("Starting", {at, at + Vector3{10, 0, 0}})->GetPathId());
  CalculatePaths();
  EXPECT_EQ(ending->GetNextPaths(), expected);
}

// Each step changes the curves in another way and calculates again, so a result kept from the
// previous calculation would be caught. Moving the road takes the start to (5, 0, 1), out of reach
// of the end at the origin.
TEST_F(TrafficTest, SuccessorsFollowCurvesThatMoveWithTheirParentsOrTheirPointsOrLoseAPoint) {
  VehiclePath* ending = Path("Ending", {{0, 0, -10}, {0, 0, 0}});
  VehiclePath* starting = Path("Starting", {{0, 0, 1}, {0, 0, 10}});
  GameObject* road = GameObject::Create("Road");
  starting->transform()->SetParent(road->transform());
  CalculatePaths();
  ASSERT_EQ(ending->GetNextPaths(), std::vector<int>{starting->GetPathId()});
  road->transform()->SetPosition({5, 0, 0});  // moves the start's point from above
  CalculatePaths();
  EXPECT_EQ(ending->GetNextPaths(), std::vector<int>{});
  road->transform()->SetPosition({});
  // With the road back in place, only the end's new position at z = 20 keeps the curves apart, 19
  // from the start at z = 1. At 0.5 the gap is 0.5 and they chain again.
  ending->GetPoints().back()->SetLocalPosition({0, 0, 20});  // moves the end's own point
  CalculatePaths();
  EXPECT_EQ(ending->GetNextPaths(), std::vector<int>{});
  ending->GetPoints().back()->SetLocalPosition({0, 0, 0.5f});
  CalculatePaths();
  EXPECT_EQ(ending->GetNextPaths(), std::vector<int>{starting->GetPathId()});
  // Cut to its first point, though no transform changed, the curve ends where it starts: it leads on to itself.
  ending->_points.pop_back();
  CalculatePaths();
  EXPECT_EQ(ending->GetNextPaths(), std::vector<int>{ending->GetPathId()});
}

// Curves switched off together leave the lookup at once and the registry when the last batch ends, which
// then holds what the same switches one by one leave, in the same order; one back on within the batch
// joins at the end, as it would have.
TEST_F(TrafficTest, CurvesSwitchedOffTogetherLeaveTheRegistryAsOneByOne) {
  struct Switch {
    size_t curve;
    bool on;
  };
  // One by one, the registry goes from 0 1 2 3 4 to 1 2 3 4, 1 3 4, 1 3 4 0, 1 4 0, 4 0, 4 0 3 and
  // at last 0 3. Curves 0 and 3 leave and return, which is what puts their order to the test.
  const std::vector<Switch> switches{{0, false}, {2, false}, {0, true}, {3, false}, {1, false}, {3, true}, {4, false}};
  auto run = [&switches](bool together) {
    std::vector<VehiclePath*> curves;
    for (int i = 0; i < 5; ++i) curves.push_back(Path("C" + std::to_string(i), {{i * 10.0f, 0, 0}, {i * 10.0f, 0, 5}}));
    // Every switch must raise the revision by exactly one, batched or not, so both runs end 7
    // above this value.
    const uint64_t revision = VehiclePath::PathsRevision;
    {
      // Optionals let the same code run with and without batches, and let the inner batch end
      // before the outer one.
      std::optional<VehiclePath::LeavingTogether> outer, inner;
      if (together) outer.emplace();
      for (size_t k = 0; k < switches.size(); ++k) {
        if (together && k == 3) inner.emplace();  // batches nest
        VehiclePath* curve = curves[switches[k].curve];
        curve->gameObject()->SetActive(switches[k].on);
        EXPECT_EQ(VehiclePath::PathsDict.contains(curve->GetPathId()), switches[k].on) << k;
      }
      // Ending the inner batch must not clear the registry yet: 0 and 3 are back on, while 1, 2
      // and 4 are off but still listed, which makes five.
      inner.reset();
      if (together) {
        EXPECT_EQ(VehiclePath::Paths.size(), 5u) << "the switched-off wait for the outer batch";
      }
    }
    std::vector<std::string> names;
    for (VehiclePath* path : VehiclePath::Paths) names.push_back(path->name());
    EXPECT_EQ(VehiclePath::PathsRevision - revision, switches.size());
    // The names have been read by now, and the second run needs a registry without curves of the
    // first.
    for (VehiclePath* curve : curves) eng::Destroy(curve->gameObject());
    Frames(1);
    return names;
  };
  const std::vector<std::string> oneByOne = run(false);
  EXPECT_EQ(oneByOne, (std::vector<std::string>{"C0", "C3"}));
  EXPECT_EQ(run(true), oneByOne);
  EXPECT_TRUE(VehiclePath::Paths.empty());
}

// Steps of 0.25 s add up without rounding: 59 frames make 14.75 s, two more 15.25 s, and another
// 60 make 30.25 s. Each check thus falls just before or just after a switch.
TEST_F(TrafficTest, TheLightsOpenTheTurnsFirstAndSwitchEveryPeriod) {
  std::vector<TrafficLight*> lights;
  for (int i = 0; i < 2; ++i) {
    GameObject* go = GameObject::Create("Light");
    auto* light = go->AddComponent<TrafficLight>();
    light->_pathForwardGO = GameObject::Create("Straight", go->transform());
    light->_pathRightGO = GameObject::Create("Turning", go->transform());
    lights.push_back(light);
  }
  auto* controller = GameObject::Create("Traffic")->AddComponent<TrafficController>();
  controller->_forvardCrossLightMat = eng::Material::Create("Lamp", "Straight");
  controller->_rightCrossLightMat = eng::Material::Create("Lamp", "Turn");
  // In every light just one of the two directions is open, and the shared lamp materials must
  // agree: 1 for the open direction, 0 for the other.
  auto expect = [&](bool forward, const char* when) {
    SCOPED_TRACE(when);
    for (TrafficLight* light : lights) {
      EXPECT_EQ(light->_pathForwardGO->activeSelf(), forward);
      EXPECT_EQ(light->_pathRightGO->activeSelf(), !forward);
    }
    EXPECT_EQ(controller->_forvardCrossLightMat->GetFloat(TrafficController::kIsGreen), forward ? 1 : 0);
    EXPECT_EQ(controller->_rightCrossLightMat->GetFloat(TrafficController::kIsGreen), forward ? 0 : 1);
  };
  Frames(1, 0.25);
  expect(false, "at the start");
  Frames(58, 0.25);
  expect(false, "at 14.75 s");
  Frames(2, 0.25);
  expect(true, "after 15 s");
  Frames(60, 0.25);
  expect(false, "after 30 s");
}

// Elsewhere is the only curve left, so whichever way the car picks one, it must get that one. Its
// timer starts anew and advances within the same update, hence 0.1; a timer carried over from the
// street would read 0.2.
TEST_F(TrafficTest, ACarWhoseCurveIsSwitchedOffHeadsForAnotherCurve) {
  VehiclePath* street = Path("Street", {{0, 0, 0}, {0, 0, 40}}, 8);
  VehiclePath* elsewhere = Path("Elsewhere", {{100, 0, 0}, {100, 0, 40}}, 8);
  Vehicle* car = Car();
  car->SetVehiclePath(street);
  car->OnUpdate(0.1f);
  street->gameObject()->SetActive(false);
  car->OnUpdate(0.1f);
  EXPECT_EQ(car->GetVehiclePath(), elsewhere);
  EXPECT_FLOAT_EQ(car->GetTimer(), 0.1f);
  EXPECT_GT(car->transform()->position().x, 0) << "it glides towards its new curve";
  // With no curve at all it stands.
  elsewhere->gameObject()->SetActive(false);
  const Vector3 at = car->transform()->position();
  car->OnUpdate(0.1f);
  EXPECT_EQ(car->GetVehiclePath(), nullptr);
  EXPECT_EQ(car->transform()->position(), at);
}

// The same template is listed three times and must give three cars, one for each entry. The
// template builds two skins, of which each car shows one.
TEST_F(TrafficTest, TheDriverMovesEveryCarAndTheSpawnerMakesOneCarPerTemplate) {
  eng::Resources::Register("Test/Car", eng::Template{"Car", [](GameObject& root) {
                                                       auto* car = root.AddComponent<Vehicle>();
                                                       for (const char* name : {"Red", "Blue"}) {
                                                         GameObject* skin = GameObject::Create(name, root.transform());
                                                         skin->AddComponent<eng::MeshRenderer>();
                                                         car->_skins.push_back(skin);
                                                       }
                                                     }});
  Path("Street", {{0, 0, 0}, {0, 0, 40}}, 8);
  auto* spawner = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
  // Switched off while the list is filled, because the cars are made when the spawner is enabled.
  spawner->gameObject()->SetActive(false);
  spawner->_vehiclePrefs = {"Test/Car", "Test/Car", "Test/Car"};
  spawner->gameObject()->SetActive(true);
  ASSERT_EQ(spawner->GetVehicles().size(), 3u);
  EXPECT_EQ(Vehicle::Vehicles.size(), 3u);
  for (const auto& car : spawner->GetVehicles()) {
    int shown = 0;
    for (GameObject* skin : car->_skins) shown += skin->activeSelf();
    EXPECT_EQ(shown, 1) << "one skin shows";
  }
  Frames(30);
  for (const auto& car : spawner->GetVehicles()) EXPECT_GT(car->GetTimer(), 0.4f);
  // No camera sees them: once the spawner goes, so do its cars.
  spawner->gameObject()->SetActive(false);
  Frames(2);
  EXPECT_TRUE(Vehicle::Vehicles.empty());
}

}  // namespace
