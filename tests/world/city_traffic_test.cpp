// Traffic over the authored city: every curve leads on at its end, and the cars keep driving for a minute
// without piling up, also after a street grows by a segment; streets growing in the same frames share one
// calculation of the successors a frame; every curve takes its own length at the cars' speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ambience/traffic_light.h"
#include "ambience/vehicle.h"
#include "ambience/vehicle_path.h"
#include "ambience/vehicle_path_controller.h"
#include "core/util/get_bezie.h"
#include "tests/world/world_fixture.h"
#include "world/city_in_making.h"
#include "world/cross_road_controller.h"
#include "world/street_point.h"
#include "world/traffic_authoring.h"

namespace {

class CityTrafficTest : public test::WorldSceneTest {
 protected:
  void SetUp() override {
    WorldSceneTest::SetUp();
    test::SceneBuilder().City().Traffic().Load();
    // A full street, a short one beside it (its end is open) and one in the next row.
    Grow(1, "A", 6);
    Grow(2, "B", 2);
    Grow(10, "C", 3);
    CrossRoadController::CheckAll();
    VehiclePathController::Instance->CalculatePaths();
  }
  static void Grow(int id, const std::string& owner, int segments) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "street_" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    for (int k = 1; k < segments; ++k) {
      slot->OpenSegment(true);
      Frames(5);
    }
  }
  // Every registered curve's successors, with both directions of every light open.
  static void ExpectEveryCurveLeadsOn(const std::string& when) {
    const auto lights = TrafficLight::AllLights;
    for (TrafficLight* light : lights) {
      light->_pathForwardGO->SetActive(true);
      light->_pathRightGO->SetActive(true);
    }
    VehiclePathController::Instance->CalculatePaths();
    ASSERT_GT(VehiclePath::Paths.size(), 100u) << when;
    for (VehiclePath* path : VehiclePath::Paths) {
      const eng::Vector3 end = path->GetBeziePos(1);
      EXPECT_FALSE(path->GetNextPaths().empty()) << when << ": " << path->name() << " ending at " << end.x << ", " << end.z;
    }
    for (TrafficLight* light : lights) light->SetLights(false);
    VehiclePathController::Instance->CalculatePaths();
  }
  // Drives a minute of frames; every car must have covered some way in each half of it.
  static void ExpectCarsKeepDriving(const std::string& when) {
    ASSERT_EQ(Vehicle::Vehicles.size(), static_cast<size_t>(TrafficAuthoring::kCars));
    for (int half = 0; half < 2; ++half) {
      std::map<Vehicle*, float> driven;
      std::map<Vehicle*, eng::Vector3> last;
      for (Vehicle* car : Vehicle::Vehicles) last[car] = car->transform()->position();
      for (int frame = 0; frame < 600; ++frame) {
        Frames(1, 0.05);
        for (Vehicle* car : Vehicle::Vehicles) {
          const eng::Vector3 at = car->transform()->position();
          driven[car] += eng::Vector3::Distance(at, last[car]);
          last[car] = at;
        }
      }
      int stuck = 0;
      for (Vehicle* car : Vehicle::Vehicles) stuck += driven[car] < 20;
      EXPECT_EQ(stuck, 0) << when << ", half " << half;
    }
  }
};

TEST_F(CityTrafficTest, EveryCurveLeadsOnAndTheCarsKeepDrivingAlsoAfterASegmentOpens) {
  ExpectEveryCurveLeadsOn("grown streets");
  ExpectCarsKeepDriving("grown streets");
  StreetPoint* shortStreet = StreetPoint::GetStreetPointById(2);
  shortStreet->OpenSegment(true);
  Frames(5);
  ASSERT_EQ(shortStreet->GetOpenedSegmentsCount(), 3);
  ExpectEveryCurveLeadsOn("a segment opened");
  ExpectCarsKeepDriving("a segment opened");
}

// Four streets growing a frame apart, so that their openings and junction checks interleave with the
// others' requests: the successors are calculated at most once a frame, however often the roads changed
// between the requests of that frame, and they end as a calculation from scratch makes them.
TEST_F(CityTrafficTest, StreetsGrowingInTheSameFramesShareOneCalculationOfTheSuccessorsAFrame) {
  std::vector<StreetPoint*> slots;
  for (int id : {3, 4, 11, 12}) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init("owner_" + std::to_string(id), "street_" + std::to_string(id));
    slots.push_back(slot);
  }
  VehiclePathController& controller = *VehiclePathController::Instance;
  uint64_t mostInOneFrame = 0;
  for (int frame = 0; frame < 12; ++frame) {
    if (frame < static_cast<int>(slots.size())) slots[static_cast<size_t>(frame)]->OpenAnotherSegment(nullptr);
    const uint64_t before = controller.calculations();
    Frames(1);
    mostInOneFrame = std::max(mostInOneFrame, controller.calculations() - before);
  }
  EXPECT_EQ(mostInOneFrame, 1u);
  for (StreetPoint* slot : slots) EXPECT_EQ(slot->GetOpenedSegmentsCount(), 1);

  // Two requests with a segment opened between them: one calculation, which sees the segment's curves.
  StreetPoint* grown = slots.front();
  const size_t curves = VehiclePath::Paths.size();
  const uint64_t before = controller.calculations();
  controller.CalculatePathsAtFrameEnd();
  grown->GetSegmentPoints()[1]->gameObject()->SetActive(true);
  controller.CalculatePathsAtFrameEnd();
  Frames(1);
  EXPECT_EQ(controller.calculations(), before + 1);
  EXPECT_GT(VehiclePath::Paths.size(), curves);

  for (VehiclePath* path : VehiclePath::Paths) {
    if (path->GetPoints().empty()) continue;
    std::vector<int> fresh;
    const eng::Vector3 end = path->GetPoints().back()->position();
    for (VehiclePath* next : VehiclePath::Paths)
      if (!next->GetPoints().empty() && (next->GetPoints().front()->position() - end).sqrMagnitude() <= VehiclePath::_nextPathSqrMagn)
        fresh.push_back(next->GetPathId());
    EXPECT_EQ(path->GetNextPaths(), fresh) << path->name();
  }
}

// The city's curves keep only their ends as objects; the points between them are the curve's own and go where
// it goes, so that a turning place still bends out beyond the road's end after its street moves.
// While the city is in making, growing streets leave the successors to whoever holds it; once it stands they
// are calculated again as a street grows.
TEST_F(CityTrafficTest, StreetsGrowingWhileTheCityIsInMakingLeaveTheSuccessorsAsTheyAre) {
  VehiclePathController& controller = *VehiclePathController::Instance;
  std::optional<CityInMaking> inMaking;
  inMaking.emplace();
  const uint64_t before = controller.calculations();
  for (int id : {3, 4}) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init("owner_" + std::to_string(id), "street_" + std::to_string(id));
    slot->OpenAnotherSegment(nullptr);
  }
  Frames(10);
  EXPECT_EQ(StreetPoint::GetStreetPointById(3)->GetOpenedSegmentsCount(), 1);
  EXPECT_EQ(controller.calculations(), before);
  inMaking.reset();
  StreetPoint::GetStreetPointById(3)->OpenSegment(true);
  Frames(5);
  EXPECT_GT(controller.calculations(), before);
  ExpectEveryCurveLeadsOn("the city made");
}

TEST_F(CityTrafficTest, ACurveKeepsThePointsBetweenItsEndsAndTheyFollowIt) {
  VehiclePath* turn = nullptr;
  for (VehiclePath* path : VehiclePath::Paths)
    if (path->name() == "Path") turn = path;
  ASSERT_NE(turn, nullptr);
  ASSERT_EQ(turn->GetPoints().size(), 2u);
  ASSERT_EQ(turn->_innerPoints.size(), 2u);
  for (VehiclePath* path : VehiclePath::Paths) EXPECT_EQ(path->transform()->childCount(), static_cast<int>(path->GetPoints().size())) << path->name();
  // A cubic curve at its middle: an eighth of each end and three eighths of each point between.
  auto middle = [turn] {
    const eng::Vector3 from = turn->GetPoints().front()->position(), to = turn->GetPoints().back()->position();
    const eng::Vector3 a = turn->transform()->TransformPoint(turn->_innerPoints[0]);
    const eng::Vector3 b = turn->transform()->TransformPoint(turn->_innerPoints[1]);
    return (from + to) * 0.125f + (a + b) * 0.375f;
  };
  const eng::Vector3 before = turn->GetBeziePos(0.5f);
  EXPECT_LT((before - middle()).magnitude(), 1e-3f);
  eng::Transform* street = turn->transform()->parent()->parent()->parent();
  street->SetPosition(street->position() + eng::Vector3{40, 0, 25});
  street->SetEulerAngles({0, 90, 0});
  const eng::Vector3 after = turn->GetBeziePos(0.5f);
  EXPECT_LT((after - middle()).magnitude(), 1e-3f);
  EXPECT_GT((after - before).magnitude(), 10.0f);
}

// Curves of many shapes (lanes, turning places, a junction's ways straight on and round the corner) each take
// their own length along 16 chords at the cars' speed, however many curves of the same shape came before.
TEST_F(CityTrafficTest, EveryCurveTakesItsOwnLengthAtTheCarsSpeed) {
  std::map<std::string, int> shapes;
  for (const VehiclePath* path : VehiclePath::Paths) {
    ASSERT_EQ(path->GetPoints().size(), 2u) << path->name();
    std::vector<eng::Vector3> points{path->GetPoints().front()->position()};
    for (eng::Vector3 inner : path->_innerPoints) points.push_back(path->transform()->TransformPoint(inner));
    points.push_back(path->GetPoints().back()->position());
    float length = 0;
    for (int k = 0; k < 16; ++k)
      length += eng::Vector3::Distance(GetBezie::GetPoint(points, k / 16.0f), GetBezie::GetPoint(points, (k + 1) / 16.0f));
    EXPECT_NEAR(path->GetTransTime() * TrafficAuthoring::kSpeed, length, length * 1e-4f) << path->name();
    ++shapes[path->name().substr(0, 4)];
  }
  EXPECT_GE(shapes.size(), 3u) << "lanes, turning places and a junction's ways";
}

}  // namespace
