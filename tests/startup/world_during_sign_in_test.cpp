// The client's scene builds its world while the start-up's sign-in is on its way, and each listed street's
// slot lays its segments while the street's security call is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/engine.h"
#include "tests/startup/start_up_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/segment_point.h"
#include "world/street_point.h"

namespace {

using test::ScriptedTransport;

// A slot id without a street point counts as 0, the same as a slot with no segments, so a 0 does
// not show that the slot exists.
size_t SegmentsUnder(int slotId) {
  StreetPoint* slot = StreetPoint::GetStreetPointById(slotId);
  return slot ? slot->gameObject()->GetComponentsInChildren<SegmentPoint>(true).size() : 0;
}

// The player u1 on slot 1 and "other" on slot 2.
class WorldDuringSignInTest : public test::StartUpTest {
 protected:
  void ScriptWorldLoading() override {
    AnswerEmptyCatalogues();
    AnswerTwoStreets();
    _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData(), 1000, 3));
    _server.Answer("/settings/list", ScriptedTransport::Ok(R"({"version":8,"defaultRegionParams":{"usersLimit":2}})"));
  }
  // The events are static and outlive the test, while the handlers added below capture its local
  // variables by reference. A handler left behind would write to a dead stack frame when a later
  // test fires the event.
  void TearDown() override {
    LoginController::OnLoginResponseGetted.RemoveAll();
    NetworkController::OnStreetsBuildingDone.RemoveAll();
    NetworkController::OnInitDone.RemoveAll();
    StartUpTest::TearDown();
  }
};

TEST_F(WorldDuringSignInTest, TheCityIsBuiltAfterTheSignInGoesOutAndBeforeItsReplyIsTaken) {
  size_t slotsAtReply = 0;
  // Notes how many slots stand when the sign-in reply is announced. If the event never fires the
  // count stays 0, and the last comparison fails because the city is not empty by then.
  LoginController::OnLoginResponseGetted.Add([&] { slotsAtReply = StreetPoint::StreetPoints.size(); });
  test::SceneBuilder().Camera().Network({.startUp = true}).City().WorldDuringSignIn().Load();
  EXPECT_FALSE(eng::Engine::sceneComplete());

  // The empty-city check runs before each frame, so the frame that sends the sign-in may itself
  // build the city. If ten frames pass without a request, the assertion after the loop stops the
  // test.
  int frames = 0;
  for (; frames < 10 && SentTo("/user/signin") == 0; ++frames) {
    EXPECT_TRUE(StreetPoint::StreetPoints.empty()) << "frame " << frames;
    Frames(1);
  }
  ASSERT_EQ(SentTo("/user/signin"), 1u);
  EXPECT_TRUE(eng::Engine::sceneComplete()) << "built at the end of the frame that sent the sign-in";
  EXPECT_FALSE(StreetPoint::StreetPoints.empty());

  Frames(90);
  EXPECT_TRUE(NetworkController::IsAlreadyInit());
  EXPECT_EQ(slotsAtReply, StreetPoint::StreetPoints.size());
}

TEST_F(WorldDuringSignInTest, ListedStreetsLayTheirSegmentsBeforeTheyAreBoundAndKeepThemOnce) {
  test::SceneBuilder().Camera().Network({.startUp = true}).City().Load();
  Frames(1);  // the splash's loading bar takes the stage events over
  // Stays empty if the event never fires, which also fails the comparison with three counts below.
  std::vector<size_t> beforeBinding;
  NetworkController::OnStreetsBuildingDone.Add([&] { beforeBinding = {SegmentsUnder(1), SegmentsUnder(2), SegmentsUnder(3)}; });
  Frames(90);
  ASSERT_TRUE(NetworkController::IsAlreadyInit());

  const size_t perStreet = StreetPoint::GetStreetPointById(1)->spawnPoints.size();
  // Without this, a street with no spawn points would let the comparisons below pass as 0 against
  // 0.
  ASSERT_GT(perStreet, 0u);
  EXPECT_EQ(beforeBinding, (std::vector<size_t>{perStreet, perStreet, 0})) << "an unlisted slot lays nothing";
  for (int id : {1, 2}) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(id);
    // Counted again after binding: a second set laid while binding would give twice perStreet.
    EXPECT_EQ(SegmentsUnder(id), perStreet) << id;
    const auto& bound = slot->GetSegmentPoints();
    ASSERT_EQ(bound.size(), perStreet) << id;
    for (const SegmentPoint* segment : bound) EXPECT_NE(segment, nullptr) << id;
  }
  EXPECT_EQ(SegmentsUnder(3), 0u);
}

}  // namespace
