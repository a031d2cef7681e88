// The companions of streets and junctions: the street-extension arrows, the plot fences and the village
// decoration that goes once a road lies under it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/scene3d/camera.h"
#include "game/streets_controller.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"
#include "world/cross_road_controller.h"
#include "world/house_cell.h"
#include "world/segment_point.h"
#include "world/square_zone.h"
#include "world/street_point.h"
#include "world/test_border_creator.h"
#include "world/village_cross_roads_hider.h"
#include "world/village_segment_hider.h"

namespace {

// Loads the authored city, binds street slots to owners and then checks how the objects that
// accompany streets and junctions react. A test changes the state by hand, through a tap, a
// segment switched on, an asset flag, a raised event or a direct check, and then steps a known
// number of frames before it looks. Taps go through a simulated camera and pointer, while the
// decoration tests raise the building event directly and replay short scripts of events and
// frames. Login data, street data and registries are static and shared by the tests, so they are
// reset around each one.
class StreetCompanionsTest : public eng::testing::EngineTest {
 protected:
  // The static responses and the house registry are reset, and the player's id set, before the
  // city loads, so that nothing running during the load meets a former test's values. A slot bound
  // to "A" is therefore the player's own street.
  void SetUp() override {
    EngineTest::SetUp();
    eng::Input::Install();
    LoginController::LoginResponse = {};
    LoginController::LoginResponse.data._id = "A";
    StreetsController::StreetsResponse = {};
    HouseCell::ClearRegistry();
    test::SceneBuilder().City().Load();
  }
  // The registries are static and hold objects of this scene, so they are emptied while the engine
  // is still up, before the base class takes it down.
  void TearDown() override {
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    EngineTest::TearDown();
  }
  // Gives the slot an owner and opens one segment without naming one (null), then runs ten frames
  // so that work put off to later frames is done before the caller looks. The id must belong to a
  // slot of the loaded city, since the pointer is used unchecked.
  static StreetPoint* Bind(int id, const std::string& owner) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    slot->Init(owner, "street_" + owner);
    slot->OpenAnotherSegment(nullptr);
    Frames(10);
    return slot;
  }
  // A main camera straight above the point, and the pointer on it.
  static void PointAt(eng::Vector3 target) {
    auto* go = eng::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(target + eng::Vector3{0, 60, 0});
    // The view goes straight down, so the usual upward axis would be parallel to it and give no
    // orientation; the world's forward axis serves as up instead.
    go->transform()->LookAt(target, eng::Vector3::forward());
    auto* camera = go->AddComponent<eng::Camera>();
    // The pointer position is a projection in pixels, so the size has to be set before the point
    // is projected.
    camera->SetPixelSize(1080, 1920);
    eng::Vector3 screen = camera->WorldToScreenPoint(target);
    eng::Input::SetMousePosition({screen.x, screen.y});
  }
  // Holds the button for one frame and releases it without running another, so the caller must
  // step frames before the release is seen.
  static void Tap() {
    eng::Input::SetMouseButton(0, true);
    Frames(1);
    eng::Input::SetMouseButton(0, false);
  }
  // Counts each segment's own active flag, adding true as 1; whether a parent is inactive plays no
  // part.
  static int OpenCount(StreetPoint* slot) {
    int n = 0;
    for (SegmentPoint* s : slot->GetSegmentPoints()) n += s->gameObject()->activeSelf();
    return n;
  }
  static eng::GameObject* Arrow(SegmentPoint* segment, const char* name) {
    return segment->transform()->Find(name)->gameObject();
  }
};

TEST_F(StreetCompanionsTest, TappingTheArrowOpensTheNextSegmentWithItsEventsInOrder) {
  StreetPoint* slot = Bind(2, "A");
  ASSERT_EQ(OpenCount(slot), 1);
  slot->ShowStreetLongers();
  eng::GameObject* forward = Arrow(slot->GetSegmentPoints()[0], "ForwardLonger");
  ASSERT_TRUE(forward->activeSelf());
  // The pointer aims two units beside the arrow's origin, towards -z for the forward arrow and
  // towards +z for the back arrow in the next test, so both taps rely on the arrow's tap area
  // reaching there.
  PointAt(forward->transform()->position() + eng::Vector3{0, 0, -2});

  std::vector<std::string> events;
  slot->OnStreetLongered.Add([&] { events.push_back("street"); });
  // This event is static and outlives the slot, while the listener refers to a local vector. The
  // handle is kept so that the listener can be removed before that vector is gone.
  auto any = StreetPoint::OnAnyStreetLongered.Add([&] { events.push_back("any street"); });
  slot->OnStreetLongeredCallback = [&](int id) { events.push_back("callback " + std::to_string(id)); };
  eng::LogCapture log;
  Tap();
  // Read straight after the tap, so the analytics line must be written within the one frame in
  // which the button is down. The opening and its events get three more frames.
  EXPECT_EQ(log.Count("Analytics event StreetAdded NewStreetAdded=done"), 1u);
  Frames(3);
  StreetPoint::OnAnyStreetLongered.Remove(any);

  EXPECT_EQ(OpenCount(slot), 2);
  EXPECT_TRUE(slot->GetSegmentPoints()[1]->gameObject()->activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"street", "any street", "callback 2"}));
  EXPECT_FALSE(forward->activeSelf()) << "the opening hides the arrows";

  // The hidden arrow takes no more taps; nor does a tap beside an arrow.
  Tap();
  Frames(3);
  EXPECT_EQ(OpenCount(slot), 2);
  slot->ShowStreetLongers();
  // The arrows are showing again, but the pointer now lies on a building plot, so this tap tests a
  // miss and not a hidden arrow.
  PointAt(slot->GetBuildPoints()[0]->transform()->position());
  Tap();
  Frames(3);
  EXPECT_EQ(OpenCount(slot), 2);
  // The shorter text matches every StreetAdded line, whatever its parameters, so the two later
  // taps have logged nothing.
  EXPECT_EQ(log.Count("Analytics event StreetAdded"), 1u);
}

TEST_F(StreetCompanionsTest, TheBackArrowOpensTheSegmentBefore) {
  StreetPoint* slot = Bind(2, "A");
  const auto& segments = slot->GetSegmentPoints();
  // Closing segment 0 and opening segment 3 leaves an open segment with closed neighbours on both
  // sides, so both its arrows have something to open. The tap must then open 2 and leave 4 closed.
  segments[0]->gameObject()->SetActive(false);
  segments[3]->gameObject()->SetActive(true);
  Frames(2);
  slot->ShowStreetLongers();
  eng::GameObject* back = Arrow(segments[3], "BackLonger");
  ASSERT_TRUE(back->activeSelf());
  EXPECT_TRUE(Arrow(segments[3], "ForwardLonger")->activeSelf());
  PointAt(back->transform()->position() + eng::Vector3{0, 0, 2});
  Tap();
  Frames(3);
  EXPECT_TRUE(segments[2]->gameObject()->activeSelf());
  EXPECT_FALSE(segments[4]->gameObject()->activeSelf());
}

TEST_F(StreetCompanionsTest, FencesWearTheKindTheProfileBoughtAndStayOpenTowardsTheRoad) {
  for (bool elite : {false, true}) {
    // The flag is set before the scene is loaded again, so the new fences meet it from the start.
    // The event at the end of the test covers a flag that changes afterwards.
    LoginController::LoginResponse.data.assets.fencingColor = elite;
    eng::Engine::LoadScene();
    Bind(2, "A");
    const auto& fences = TestBorderCreator::_borderCreators;
    // The list is static, so a count of two in the second pass also shows that the fences of the
    // previous scene have left it.
    ASSERT_EQ(fences.size(), 2u) << "the two plots of the open segment";
    for (TestBorderCreator* fence : fences) {
      EXPECT_EQ(fence->_defaultBordersGO->activeSelf(), !elite);
      EXPECT_EQ(fence->_eliteBorderGO->activeSelf(), elite);
      ASSERT_EQ(fence->_borderDirections.size(), 2u);
      for (const auto& direction : fence->_borderDirections) {
        // Frames on the side named "Street" are off and those of the other side are on, for the
        // default and the elite kind alike.
        const bool towardsRoad = direction._name == "Street";
        for (eng::GameObject* frame : direction._borderFrames) EXPECT_EQ(frame->activeSelf(), !towardsRoad) << direction._name;
      }
    }
  }
  // A purchase of the elite fence reaches the profile later: the fences follow the assets event.
  LoginController::LoginResponse.data.assets.fencingColor = false;
  // The last pass of the loop left elite fences standing, so the change seen here goes from elite
  // back to default, without a reload or a frame in between.
  LoginController::OnAssetsChanged.Raise();
  for (TestBorderCreator* fence : TestBorderCreator::_borderCreators) {
    EXPECT_TRUE(fence->_defaultBordersGO->activeSelf());
    EXPECT_FALSE(fence->_eliteBorderGO->activeSelf());
  }
}

TEST_F(StreetCompanionsTest, VillageDecorationGoesTwoFramesAfterABuildingOnceARoadLiesUnderIt) {
  StreetPoint* slot = Bind(2, "A");
  eng::GameObject* grove = slot->transform()->Find("Village")->gameObject();
  // Slot 5 is never bound and has no open segment, so its decoration hears the same event but
  // finds no road below.
  eng::GameObject* elsewhere = StreetPoint::GetStreetPointById(5)->transform()->Find("Village")->gameObject();
  // Segment 3 is the one whose road runs under the grove. Opening it is not enough to hide the
  // grove; a building event has to follow.
  slot->GetSegmentPoints()[3]->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_TRUE(grove->activeSelf()) << "no building event yet";

  BuildPoint::OnBuilded.Raise(slot->GetBuildPoints()[0]);
  Frames(1);
  EXPECT_TRUE(grove->activeSelf());
  Frames(1);
  EXPECT_FALSE(grove->activeSelf());
  EXPECT_TRUE(elsewhere->activeSelf()) << "no road under the grove of an empty slot";
}

// A segment collects its points and zones when it opens; its zone holds every point below it, inactive
// ones included, whether or not a point's ground check took one out of play on the way.
TEST_F(StreetCompanionsTest, AnOpenedSegmentsZoneHoldsEveryPointBelowIt) {
  for (bool obstacle : {false, true}) {
    SCOPED_TRACE(obstacle ? "an obstacle under a point" : "clear ground");
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    // A fresh city for each pass leaves segment 3 closed again, so its points have not yet had
    // their ground check when the rock is put down.
    eng::Engine::LoadScene();
    StreetPoint* slot = Bind(2, "A");
    SegmentPoint* segment = slot->GetSegmentPoints()[3];
    // The segment is still closed, so inactive children must be included or the list would be
    // empty.
    BuildPoint* blocked = segment->gameObject()->GetComponentsInChildren<BuildPoint>(true).at(1);
    if (obstacle) {
      auto* rock = eng::GameObject::Create("Rock");
      // The rock has to lie there before the segment opens, because the check's result is read
      // right after activation, with no frame between.
      rock->transform()->SetPosition(blocked->transform()->position());
      rock->AddComponent<eng::BoxCollider>()->SetSize({4, 4, 4});
    }
    segment->gameObject()->SetActive(true);
    EXPECT_EQ(blocked->gameObject()->activeSelf(), !obstacle);
    const std::vector<BuildPoint*> below = segment->gameObject()->GetComponentsInChildren<BuildPoint>(true);
    EXPECT_EQ(segment->GetBuildPoints(), below);
    // Without this the loop below would pass for a segment that had collected no zones at all.
    ASSERT_FALSE(segment->GetSquareZones().empty());
    for (SquareZone* zone : segment->GetSquareZones())
      EXPECT_EQ(zone->GetBuildboints(), zone->gameObject()->GetComponentsInChildren<BuildPoint>(true));
  }
}

// Has no behaviour of its own; it gives the test's coroutines a component to run on.
class Chores : public eng::Component {};

// Waits as long as the decoration does, so a chore and a look started in the same frame fall due
// in the same frame and only their starting order decides. The chore is taken by value because it
// must survive the wait inside the coroutine.
eng::Task AfterTwoFrames(std::function<void()> chore) {
  co_await eng::WaitFrames(2);
  chore();
}

// The decoration's look two frames after the last building event takes its place among the frame's
// tasks at that event: a task that takes the road away in the same frame runs before it when it was
// started before that event ('R' a building event, 'T' such a task started, '-' a frame).
TEST_F(StreetCompanionsTest, VillageDecorationLooksAfterTheTasksStartedBeforeTheLastBuildingEvent) {
  struct Case {
    const char* script;
    bool hidden;
  };
  // In "RT" both fall due in frame 2 and the look comes first, sees the road and hides the grove.
  // In "RTR" the second event moves the look behind the chore, so the road is already gone. In
  // "RR-T" the look is due in frame 2 and the chore in frame 3, so the grove goes.
  for (const Case& c : {Case{"RT", true}, Case{"TR", false}, Case{"RTR", false}, Case{"RRT", true},
                        Case{"RT-R", false}, Case{"R-TR", false}, Case{"RR-T", true}, Case{"T-R", false}}) {
    SCOPED_TRACE(c.script);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    eng::Engine::LoadScene();
    StreetPoint* slot = Bind(2, "A");
    eng::GameObject* grove = slot->transform()->Find("Village")->gameObject();
    eng::GameObject* road = slot->GetSegmentPoints()[3]->gameObject();
    road->SetActive(true);
    Frames(3);
    ASSERT_TRUE(grove->activeSelf());
    auto* chores = eng::GameObject::Create("Chores")->AddComponent<Chores>();
    for (const char* step = c.script; *step; ++step) {
      if (*step == 'R') BuildPoint::OnBuilded.Raise(slot->GetBuildPoints()[0]);
      if (*step == 'T') chores->StartCoroutine(AfterTwoFrames([road] { road->SetActive(false); }));
      if (*step == '-') Frames(1);
    }
    // Two frames reach the due time of whatever the last step started; for "RT-R" the look falls
    // in frame 1 + 2 = 3, a frame after the road has gone.
    Frames(2);
    EXPECT_EQ(!grove->activeSelf(), c.hidden);
    // The road is gone by now in every case, and a grove that was hidden must not come back.
    Frames(3);
    EXPECT_EQ(!grove->activeSelf(), c.hidden) << "it looked once";
  }
}

// The decoration looks only after a building event it heard while enabled: one heard before it was last
// enabled starts no look for it ('R' a building event, 'D' the decoration disabled, 'E' enabled again, '-' a
// frame); another decoration over a road looks all the same.
TEST_F(StreetCompanionsTest, VillageDecorationLooksOnlyAfterAnEventHeardSinceItWasLastEnabled) {
  struct Case {
    const char* script;
    bool hidden;
  };
  // In "DRE" the event falls while the decoration is off, and in "RDE" and "R-DE" switching it off
  // drops the look already waiting. "RDER" hears a new event after being enabled, so it looks
  // again.
  for (const Case& c : {Case{"R", true}, Case{"DRE", false}, Case{"RDE", false}, Case{"R-DE", false},
                        Case{"RDER", true}, Case{"DE-R", true}}) {
    SCOPED_TRACE(c.script);
    BuildPoint::ClearRegistries();
    HouseCell::ClearRegistry();
    eng::Engine::LoadScene();
    StreetPoint* slot = Bind(2, "A");
    // The second street is the control: its decoration is never disabled and every script holds at
    // least one 'R', so it must be hidden in each case.
    StreetPoint* other = Bind(5, "B");
    eng::GameObject* grove = slot->transform()->Find("Village")->gameObject();
    eng::GameObject* otherGrove = other->transform()->Find("Village")->gameObject();
    slot->GetSegmentPoints()[3]->gameObject()->SetActive(true);
    other->GetSegmentPoints()[3]->gameObject()->SetActive(true);
    Frames(3);
    ASSERT_TRUE(grove->activeSelf());
    for (const char* step = c.script; *step; ++step) {
      if (*step == 'R') BuildPoint::OnBuilded.Raise(slot->GetBuildPoints()[0]);
      if (*step == 'D') grove->SetActive(false);
      if (*step == 'E') grove->SetActive(true);
      if (*step == '-') Frames(1);
    }
    Frames(3);
    // Every 'D' in a script is followed by an 'E', so a grove that is inactive here was hidden by
    // its look and not by the script.
    EXPECT_EQ(!grove->activeSelf(), c.hidden);
    EXPECT_FALSE(otherGrove->activeSelf()) << "the other decoration heard the last event";
  }
}

TEST_F(StreetCompanionsTest, AJunctionWithARoadUnderItsMiddleHidesItsModelsThreeFramesAfterItsCheck) {
  CrossRoadController* junction = CrossRoadController::CrossRoadControllers.front();
  Frames(1);
  // The check only starts the work; the models are read after four frames, one more than the delay
  // under test.
  junction->Check();
  auto shown = [&] {
    int n = 0;
    for (const auto& candidate : junction->_crossRoads) n += candidate._crossRoadGO->activeSelf();
    return n;
  };
  Frames(4);
  ASSERT_EQ(shown(), 1) << "the model of the cross street on its right";

  auto* road = eng::GameObject::Create("Village road");
  // The tag and the collider are what make this bare object count as a road for the junction.
  road->SetTag("Road");
  road->transform()->SetPosition(junction->transform()->position());
  road->AddComponent<eng::BoxCollider>()->SetSize({4, 1, 4});
  junction->Check();
  // The models are read after two frames and again after four, which places the change in the
  // third or fourth frame after the check.
  Frames(2);
  EXPECT_EQ(shown(), 1);
  Frames(2);
  EXPECT_EQ(shown(), 0);
}

}  // namespace
