// Junction checks called many times in a frame: every call leaves the models the roads ask for and raises
// OnChecked as a full check does, and the rays run again only after something they read changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ambience/vehicle_path.h"
#include "ambience/vehicle_path_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "tests/world/world_fixture.h"
#include "world/cross_road_controller.h"
#include "world/road_end_turns.h"
#include "world/street_point.h"

namespace {

// A road that counts how often a query reads its box.
class CountingRoad : public eng::BoxCollider {
 public:
  eng::Bounds localBounds() const override {
    ++reads;
    return BoxCollider::localBounds();
  }
  mutable int reads = 0;
};

class JunctionChecksTest : public test::WorldSceneTest {
 protected:
  void SetUp() override {
    WorldSceneTest::SetUp();
    LoadCity();
    // The cars stand still: a moving car's collider counts as a change to every ray.
    VehiclePathController::Instance->SetEnabled(false);
    for (CrossRoadController* junction : CrossRoadController::CrossRoadControllers)
      _listeners.emplace_back(junction, junction->OnChecked.Add([this, junction] { ++_raised[junction]; }));
  }
  void TearDown() override {
    for (auto [junction, id] : _listeners) junction->OnChecked.Remove(id);
    _listeners.clear();
    _raised.clear();
    _expected.clear();
    WorldSceneTest::TearDown();
  }

  static bool Probe(const CrossRoadController& junction, const eng::Transform* probe) {
    return probe && eng::Physics::Raycast(eng::Ray(probe->position(), probe->up() * -1.0f), CrossRoadController::_checkDistance,
                                          junction._checkLayers, eng::QueryTriggerInteraction::Ignore);
  }
  // The model the roads under the junction's probes ask for now, or null.
  static const CrossRoadController::CrossRoad* Wanted(const CrossRoadController& junction) {
    const bool f = Probe(junction, junction._forwardPoint), b = Probe(junction, junction._backPoint),
               r = Probe(junction, junction._rightPoint), l = Probe(junction, junction._leftPoint);
    for (const auto& candidate : junction._crossRoads)
      if (candidate._isForward == f && candidate._isBack == b && candidate._isRight == r && candidate._isLeft == l) return &candidate;
    return nullptr;
  }
  static std::vector<std::string> Shown(const CrossRoadController& junction) {
    std::vector<std::string> shown;
    for (const auto& candidate : junction._crossRoads)
      if (candidate._crossRoadGO->activeSelf()) shown.push_back(candidate._name);
    return shown;
  }
  // Every junction shows what its roads ask for, as a full check leaves it.
  static void ExpectModelsAsTheRoadsAsk(const std::string& when) {
    for (CrossRoadController* junction : CrossRoadController::CrossRoadControllers) {
      const auto* wanted = Wanted(*junction);
      EXPECT_EQ(Shown(*junction), wanted ? std::vector<std::string>{wanted->_name} : std::vector<std::string>{})
          << when << " at " << junction->transform()->position().x << ", " << junction->transform()->position().z;
      EXPECT_EQ(junction->GetIsEmpty(), wanted == nullptr) << when;
    }
  }
  // A full check raises once for the model it shows: the junctions with a model now raise once more.
  void CountOneCheck() {
    for (CrossRoadController* junction : CrossRoadController::CrossRoadControllers)
      if (junction->isActiveAndEnabled() && Wanted(*junction)) ++_expected[junction];
  }
  void ExpectRaises(const std::string& when) {
    for (CrossRoadController* junction : CrossRoadController::CrossRoadControllers)
      EXPECT_EQ(_raised[junction], _expected[junction]) << when;
  }

  std::vector<std::pair<CrossRoadController*, eng::ListenerId>> _listeners;
  std::map<CrossRoadController*, int> _raised, _expected;
};

TEST_F(JunctionChecksTest, RepeatedChecksLeaveWhatAFullCheckLeavesAndCastRaysOnlyAfterAChange) {
  CrossRoadController* junction = CrossRoadController::CrossRoadControllers.front();
  const eng::Vector3 forward = junction->_forwardPoint->position();
  // A road under the forward probe that tells when the junction's rays read it.
  auto* counted = eng::GameObject::Create("Counted road");
  counted->SetLayer(eng::LayerMask::NameToLayer("Road"));
  counted->transform()->SetPosition(forward - eng::Vector3{0, 5, 0});
  auto* road = counted->AddComponent<CountingRoad>();
  road->SetSize({6, 0.5f, 6});
  eng::GameObject* laid = nullptr;
  eng::GameObject* bystander = eng::GameObject::Create("Bystander");

  struct Step {
    const char* what;
    std::function<void()> before;
    bool rays;  // the junction's rays read the counted road again (a probe off it reads it no more)
  };
  const std::vector<Step> steps = {
      {"the first check", [] {}, true},
      {"again in the same frame", [] {}, false},
      {"again in the next frame", [] { Frames(1); }, false},
      {"a road laid under the back probe in the same frame",
       [&] {
         laid = eng::GameObject::Create("Laid road");
         laid->SetLayer(eng::LayerMask::NameToLayer("Road"));
         laid->transform()->SetPosition(junction->_backPoint->position() - eng::Vector3{0, 5, 0});
         laid->AddComponent<eng::BoxCollider>()->SetSize({6, 0.5f, 6});
       },
       true},
      {"again after that", [] {}, false},
      {"that road moved away", [&] { laid->transform()->SetPosition({-5000, 0, -5000}); }, true},
      {"an object without a collider moved", [&] { bystander->transform()->SetPosition({1, 2, 3}); }, false},
      {"the model hidden by another (the village hider)", [&] { junction->HideAll(); }, true},
      {"the laid road destroyed", [&] { eng::Destroy(laid); }, true},
      {"the junction moved", [&] { junction->transform()->SetPosition(junction->transform()->position() + eng::Vector3{0.5f, 0, 0}); },
       true},
      // The junction's move above carried the probe to +0.5 already: move it elsewhere along the road.
      {"a probe moved along the road", [&] { junction->_forwardPoint->SetPosition(forward - eng::Vector3{0.5f, 0, 0}); }, true},
      {"again after that", [] {}, false},
      {"another object's layer changed", [&] { bystander->SetLayer(eng::LayerMask::kDefault + 3); }, true},
      {"a probe moved off the road", [&] { junction->_forwardPoint->SetPosition(forward + eng::Vector3{40, 0, 0}); }, false},
  };
  for (const Step& step : steps) {
    step.before();
    CountOneCheck();
    const int reads = road->reads;
    CrossRoadController::CheckAll();
    const int readsInCheck = road->reads - reads;
    ExpectModelsAsTheRoadsAsk(step.what);
    ExpectRaises(step.what);
    if (step.rays)
      EXPECT_GT(readsInCheck, 0) << step.what;
    else
      EXPECT_EQ(readsInCheck, 0) << step.what;
  }
}

// Two streets opening a segment each: in the same frame both check the junctions in one frame, otherwise in
// frames apart; either way every junction with a model hears every check and the models follow the roads.
TEST_F(JunctionChecksTest, StreetsOpeningInOneFrameOrInFramesApartLeaveTheModelsTheRoadsAskFor) {
  struct Case {
    const char* what;
    int framesApart;
  };
  const std::vector<Case> cases = {{"in the same frame", 0}, {"in consecutive frames", 1}, {"three frames apart", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Streets 1 and 9 are neighbours in a column: the junction between them hears both.
    StreetPoint* first = StreetPoint::GetStreetPointById(1);
    StreetPoint* second = StreetPoint::GetStreetPointById(9);
    first->Init("A", "street_A");
    second->Init("B", "street_B");
    first->OpenAnotherSegment(nullptr);
    int checks = 0, mostInOneFrame = 0;
    for (int frame = 0; frame < 8; ++frame) {
      if (frame == c.framesApart) second->OpenAnotherSegment(nullptr);
      std::map<CrossRoadController*, int> before = _raised;
      Frames(1);
      const std::string when = "after frame " + std::to_string(frame);
      // Every junction with a model raised once per check of this frame, the others not at all.
      int inFrame = -1;
      for (CrossRoadController* junction : CrossRoadController::CrossRoadControllers) {
        const int raised = _raised[junction] - before[junction];
        if (!Wanted(*junction)) {
          EXPECT_EQ(raised, 0) << when;
        } else if (inFrame < 0) {
          inFrame = raised;
        } else {
          EXPECT_EQ(raised, inFrame) << when;
        }
      }
      // After a frame with checks, and no segment opened after them, the models follow the roads.
      if (inFrame > 0) ExpectModelsAsTheRoadsAsk(when);
      checks += std::max(inFrame, 0);
      mostInOneFrame = std::max(mostInOneFrame, inFrame);
    }
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(mostInOneFrame, c.framesApart == 0 ? 2 : 1);
    EXPECT_EQ(first->GetOpenedSegmentsCount(), 1);
    EXPECT_EQ(second->GetOpenedSegmentsCount(), 1);
  }
}

// The turning places at a segment's ends checked again and again: each stands where no road goes on, and
// its rays run again only after something they read, or the turn itself, changed.
TEST_F(JunctionChecksTest, RepeatedEndChecksLeaveTheTurnsTheRoadsAskForAndCastRaysOnlyAfterAChange) {
  StreetPoint* street = StreetPoint::GetStreetPointById(1);
  street->Init("A", "street_A");
  street->OpenAnotherSegment(nullptr);
  Frames(8);
  ASSERT_FALSE(RoadEndTurns::All.empty());
  RoadEndTurns* ends = RoadEndTurns::All.front();
  ASSERT_FALSE(ends->_ends.empty());
  const RoadEndTurns::End end = ends->_ends.front();
  const eng::Vector3 probe = end.probe->position();
  auto* counted = eng::GameObject::Create("Counted road");
  counted->SetLayer(eng::LayerMask::NameToLayer("Road"));
  counted->transform()->SetPosition(probe - eng::Vector3{0, 5, 0});
  auto* road = counted->AddComponent<CountingRoad>();
  road->SetSize({6, 0.5f, 6});
  eng::GameObject* bystander = eng::GameObject::Create("Bystander");
  // The turn stands where a ray down over the turns' check distance of 10 finds no road.
  auto wanted = [&] {
    return !eng::Physics::Raycast(eng::Ray(end.probe->position(), eng::Vector3::down()), 10, ends->_checkLayers,
                                  eng::QueryTriggerInteraction::Ignore);
  };

  struct Step {
    const char* what;
    std::function<void()> before;
    bool rays;  // the end's ray reads the counted road again
  };
  const std::vector<Step> steps = {
      {"the first check", [] {}, true},
      {"again in the same frame", [] {}, false},
      {"again in the next frame", [] { Frames(1); }, false},
      {"the turn switched by another", [&] { end.turn->SetActive(!end.turn->activeSelf()); }, true},
      {"again after that", [] {}, false},
      {"a road laid elsewhere", [] { eng::GameObject::Create("Laid road")->AddComponent<eng::BoxCollider>(); }, true},
      {"an object without a collider moved", [&] { bystander->transform()->SetPosition({1, 2, 3}); }, false},
      {"the probe moved along the road", [&] { end.probe->SetPosition(probe + eng::Vector3{0.5f, 0, 0}); }, true},
      {"again after that", [] {}, false},
      {"the probe moved off the road", [&] { end.probe->SetPosition(probe + eng::Vector3{40, 0, 40}); }, false},
  };
  for (const Step& step : steps) {
    step.before();
    const int reads = road->reads;
    CrossRoadController::CheckAll();
    const int readsInCheck = road->reads - reads;
    EXPECT_EQ(end.turn->activeSelf(), wanted()) << step.what;
    if (step.rays)
      EXPECT_GT(readsInCheck, 0) << step.what;
    else
      EXPECT_EQ(readsInCheck, 0) << step.what;
  }
}

// A segment opened beside an open one: its turn towards that one starts hidden, its curve never registered, as
// the next check leaves it; its turn towards a closed segment stands.
TEST_F(JunctionChecksTest, ATurnWhoseRoadGoesOnAlreadyStartsAsTheCheckLeavesIt) {
  StreetPoint* street = StreetPoint::GetStreetPointById(1);
  street->Init("A", "street_A");
  street->OpenAnotherSegment(nullptr);
  Frames(8);
  const auto& segments = street->GetSegmentPoints();
  size_t next = 1;
  while (next + 1 < segments.size() && segments[next]->gameObject()->activeSelf()) ++next;
  ASSERT_TRUE(segments[next - 1]->gameObject()->activeSelf());
  ASSERT_FALSE(segments[next]->gameObject()->activeSelf());
  ASSERT_FALSE(segments[next + 1]->gameObject()->activeSelf());
  segments[next]->gameObject()->SetActive(true);
  auto* ends = segments[next]->gameObject()->GetComponent<RoadEndTurns>();
  ASSERT_NE(ends, nullptr);
  ASSERT_EQ(ends->_ends.size(), 2u);
  auto registered = [](const eng::GameObject* turn) {
    const auto* curve = turn->GetComponentInChildren<VehiclePath>(true);
    return std::find(VehiclePath::Paths.begin(), VehiclePath::Paths.end(), curve) != VehiclePath::Paths.end();
  };
  struct Case {
    const char* end;
    const RoadEndTurns::End& turn;
    bool shown;
  };
  const std::vector<Case> cases = {{"towards the open segment", ends->_ends[0], false},
                                   {"towards the closed segment", ends->_ends[1], true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.turn.turn->activeSelf(), c.shown) << c.end;
    EXPECT_EQ(registered(c.turn.turn), c.shown) << c.end;
  }
  CrossRoadController::CheckAll();
  for (const Case& c : cases) {
    EXPECT_EQ(c.turn.turn->activeSelf(), c.shown) << c.end << ", checked";
    EXPECT_EQ(registered(c.turn.turn), c.shown) << c.end << ", checked";
  }
}

}  // namespace
