/*
 * Runs WebController against a scripted server on simulated time and checks when it asks for a
 * building's mini info and what it keeps in the static BuildMiniInfos map. The polling begins
 * after the start-up, so the fixture scripts a complete one; a test then scripts the region's
 * building list, lets game seconds pass and counts the requests per building. A reply sets the
 * wait to the next poll, and an error ends the building's chain. The map outlives the component,
 * so the fixture clears it around a test, and one test uses that to see what a second component
 * polls again.
 */
#include <gtest/gtest.h>

#include "core/net/network_response_queue.h"
#include "core/net/web_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "tests/startup/start_up_fixture.h"

namespace {

using test::ScriptedTransport;

// Takes bare JSON members without a leading comma. A member that the base already has appears
// twice in the object, and the tests with level 4 and buildDone 900 rely on the later one being
// read.
std::string Mini(const std::string& fields) {
  return R"({"owner":"u1","typeId":"kiosk","level":1,"buildDone":-1,"buildDestroy":-1)" +
         (fields.empty() ? std::string() : "," + fields) + "}";
}

class MiniInfoPollerTest : public test::StartUpTest {
 protected:
  void SetUp() override {
    // Records left from an earlier test would count as held, and the new component would start no
    // chain for those buildings.
    WebController::BuildMiniInfos.clear();
    StartUpTest::SetUp();
    _poller = eng::GameObject::Create("Web")->AddComponent<WebController>();
  }
  void TearDown() override {
    StartUpTest::TearDown();
    WebController::BuildMiniInfos.clear();
  }
  void ScriptWorldLoading() override {
    AnswerEmptyCatalogues();
    _server.Answer("/street/list", ScriptedTransport::Ok(
                                       R"({"streets":[{"_id":"s1","owner":"u1","position":{"x":1,"y":1}}],"total":1})"));
    _server.Answer("/street/s1/security", ScriptedTransport::Ok(R"({"security":1})"));
    // The region id in the profile is what leads the poller to /region/r1/infoMini; the region
    // catalogue itself is empty here.
    _server.Answer("/user/signin", ScriptedTransport::Ok(test::ProfileData(R"("regionId":"r1")")));
    _server.Answer("/settings/list", ScriptedTransport::Ok(R"({"version":8})"));
  }
  void AnswerRegion(const std::string& players) {
    _server.Answer("/region/r1/infoMini", ScriptedTransport::Ok("[" + players + "]"));
  }
  // Runs until the start-up is done, then the given game seconds in frames of 1/10 s.
  void RunSeconds(double seconds) {
    // The loop ends at once when the start-up is already done, so later calls in a test only let
    // time pass.
    for (int i = 0; i < 600 && !NetworkController::IsAlreadyInit(); ++i) Frames(1);
    ASSERT_TRUE(NetworkController::IsAlreadyInit());
    // The half rounds to the nearest whole frame: 1.5 s gives 15 frames. With 0 s no frame is
    // added, so the call only completes the start-up.
    Frames(static_cast<int>(seconds * 10 + 0.5), 0.1);
  }
  size_t Polls(const std::string& id) const { return SentTo("/build/" + id + "/infoMini"); }

  WebController* _poller = nullptr;
};

// The wait is the nearest pending time minus now, kept between 1 and 30 s, and -1 stands for no
// event. With now at 1000, times of 1012 and 1007 give 12 and 7, so 7 is taken; 1100 gives 100,
// cut to 30; 990 gives -10, raised to 1.
TEST(MiniInfoNextWait, ShortestPendingEventWithinOneAndThirtySeconds) {
  struct Case {
    const char* name;
    int64_t buildDone, buildDestroy, posDone, negDone;
    float wait;
  };
  const Case cases[] = {
      {"nothing pending", -1, -1, -1, -1, 30},
      {"construction and production", 1012, -1, 1007, -1, 7},
      {"demolition far away", -1, 1100, -1, -1, 30},
      {"a need's period", -1, -1, -1, 1003, 3},
      {"already past", 990, -1, -1, -1, 1},
      {"due now", 1000, -1, -1, -1, 1},
  };
  for (const auto& c : cases) {
    BuildMiniInfo info;
    info.buildDone = c.buildDone;
    info.buildDestroy = c.buildDestroy;
    info.perks.pos.push_back({});
    info.perks.pos[0].prodDone = c.posDone;
    info.perks.neg.push_back({});
    info.perks.neg[0].prodDone = c.negDone;
    EXPECT_FLOAT_EQ(WebController::NextWait(info, 1000), c.wait) << c.name;
  }
}

TEST_F(MiniInfoPollerTest, PollsEachListedBuildingOnceAfterTheStartAndKeepsItsRecord) {
  // b1 is listed under both players and must still get a single chain.
  AnswerRegion(R"({"_id":"u1","builds":["b1","b2"]},{"_id":"u2","builds":["b3","b1"]})");
  for (const char* id : {"b1", "b2", "b3"}) _server.Answer(std::string("/build/") + id + "/infoMini", ScriptedTransport::Ok(Mini("")));
  Frames(2);
  EXPECT_EQ(SentTo("/region/r1/infoMini"), 0u) << "nothing before the start-up is done";
  RunSeconds(1);
  EXPECT_EQ(SentTo("/region/r1/infoMini"), 1u);
  for (const char* id : {"b1", "b2", "b3"}) {
    EXPECT_EQ(Polls(id), 1u) << id;
    ASSERT_TRUE(WebController::BuildMiniInfos[id].has_value()) << id;
    EXPECT_EQ(WebController::BuildMiniInfos[id]->typeId, "kiosk");
  }
  RunSeconds(25);
  EXPECT_EQ(Polls("b1"), 1u) << "nothing pending: the next poll is 30 s later";
  // 1 + 25 s stayed below the 30 s wait; these 6 s bring the total to 32 and let one more poll
  // through.
  RunSeconds(6);
  EXPECT_EQ(Polls("b1"), 2u);
  EXPECT_EQ(SentTo("/region/r1/infoMini"), 1u) << "the region is listed once";
}

TEST_F(MiniInfoPollerTest, NextPollComesWithTheEarliestEventButNeverWithinASecond) {
  AnswerRegion(R"({"_id":"u1","builds":["b1","b2"]})");
  // Reply time 1000 (the scripted timestamp): b1 finishes a production period at 1007, b2's time is stale.
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(Mini(R"("perks":{"pos":[{"_id":"p","prodDone":1007}]})")));
  // 900 lies 100 s before the reply time, so the wait is raised to the minimum of one second.
  _server.Answer("/build/b2/infoMini", ScriptedTransport::Ok(Mini(R"("buildDone":900)")));
  RunSeconds(0.5);
  ASSERT_EQ(Polls("b1"), 1u);
  ASSERT_EQ(Polls("b2"), 1u);
  // b1 is due 7 s after its reply. The 0.5 + 6 s up to here fall short of that, and the last 1.5 s
  // make it 8.
  RunSeconds(6);
  EXPECT_EQ(Polls("b1"), 1u);
  EXPECT_GE(Polls("b2"), 5u) << "once a second";
  EXPECT_LE(Polls("b2"), 8u) << "not every frame";
  RunSeconds(1.5);
  EXPECT_EQ(Polls("b1"), 2u);
}

TEST_F(MiniInfoPollerTest, FailedPollEndsThatBuildingsChainAndDisablingStopsTheRest) {
  AnswerRegion(R"({"_id":"u1","builds":["b1","b2"]})");
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Error("Unknown build b1"));
  // Replies are used up in order, so the third poll of b2 meets the error and is its last.
  _server.Answer("/build/b2/infoMini", ScriptedTransport::Ok(Mini("")));
  _server.Answer("/build/b2/infoMini", ScriptedTransport::Ok(Mini("")));
  _server.Answer("/build/b2/infoMini", ScriptedTransport::Error("maintenance"));
  eng::LogCapture log;
  RunSeconds(65);
  EXPECT_EQ(Polls("b1"), 1u);
  // The unknown building is logged at Info and the maintenance refusal at Error, but either one
  // ends the chain.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "error: Unknown build b1")) << "a removed building's chain ends";
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "Unknown build"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "error: maintenance"));
  EXPECT_EQ(Polls("b2"), 3u) << "at 0, about 30 and about 60 s";
  _poller->gameObject()->SetActive(false);
  EXPECT_EQ(WebController::Instance, nullptr);
  RunSeconds(61);
  _poller->gameObject()->SetActive(true);
  // 61 s cover two full waits of 30 s, so a chain started by the enabling would raise the count.
  RunSeconds(61);
  EXPECT_EQ(Polls("b2"), 3u) << "enabling again starts nothing";
}

// A task that holds a slot of the request queue until released.
eng::Task HoldQueueSlot(const bool* released) {
  // The flag is read through the pointer at each check, so it must outlive the task.
  eng::WaitUntil free([released] { return *released; });
  co_await free;
}

TEST_F(MiniInfoPollerTest, PollsGoBesideTheRequestQueue) {
  AnswerRegion(R"({"_id":"u1","builds":["b1"]})");
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(Mini("")));
  RunSeconds(0);
  // Every slot of the queue is taken, as by a burst of the player's own calls.
  bool released = false;
  for (int i = 0; i < 3; ++i) NetworkResponseQueue::AddToQueue(HoldQueueSlot(&released));
  RunSeconds(31);
  EXPECT_EQ(Polls("b1"), 2u) << "at 0 and 30 s";
  EXPECT_TRUE(WebController::BuildMiniInfos["b1"].has_value());
  EXPECT_EQ(NetworkResponseQueue::WaitingCount(), 0u) << "no poll waits in the queue";
  // The holders must finish while the local flag still exists, hence the release and two more
  // frames before the scope ends.
  released = true;
  Frames(2);
}

TEST_F(MiniInfoPollerTest, ABuildingWhoseFirstPollFailedIsPolledAgainByTheNextComponent) {
  AnswerRegion(R"({"_id":"u1","builds":["b1","b2"]})");
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Error("Busy"));
  _server.Answer("/build/b2/infoMini", ScriptedTransport::Ok(Mini("")));
  RunSeconds(1);
  // Both buildings were asked once, but only b2 left a record in the static map, which survives
  // the destruction of the component below.
  ASSERT_EQ(Polls("b1"), 1u);
  ASSERT_EQ(Polls("b2"), 1u);
  // The scene reloads: a new component lists the region again.
  eng::Destroy(_poller->gameObject());
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(Mini("")));
  _poller = eng::GameObject::Create("Web")->AddComponent<WebController>();
  RunSeconds(1);
  EXPECT_EQ(SentTo("/region/r1/infoMini"), 2u);
  EXPECT_EQ(Polls("b1"), 2u) << "no record yet: polled again";
  EXPECT_TRUE(WebController::BuildMiniInfos["b1"].has_value());
  EXPECT_EQ(Polls("b2"), 1u) << "held: no new chain";
}

TEST_F(MiniInfoPollerTest, OneShotFetchPassesTheRecordOrTheServersError) {
  _server.Answer("/build/b1/infoMini", ScriptedTransport::Ok(Mini(R"("level":4)")));
  _server.Answer("/build/gone/infoMini", ScriptedTransport::Error("Unknown build gone"));
  int level = 0;
  std::string error;
  // Either call passes null for the callback that its reply does not need.
  _poller->StartCoroutine(WebController::GetBuildInfoProcess(
      "b1", [&level](const BuildMiniInfo& info) { level = info.level; }, nullptr));
  _poller->StartCoroutine(WebController::GetBuildInfoProcess(
      "gone", nullptr, [&error](const Status::ErrorStatus& status) { error = status.error; }));
  Frames(5);
  EXPECT_EQ(level, 4);
  EXPECT_EQ(error, "Unknown build gone");
  EXPECT_FALSE(WebController::BuildMiniInfos.contains("b1")) << "the one-shot fetch leaves the cache alone";
}

}  // namespace
