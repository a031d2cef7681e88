/*
 * Checks NetworkResponseQueue, which runs queued tasks with at most three at once and lets up to a
 * hundred wait. Probe tasks take the place of requests and write the frames of their start and end
 * into the static runs map, from which the tests read the order. The first task starts inside
 * AddToQueue and sets the queue going; later ones normally wait for a check in a following frame,
 * except behind the loading screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/account/user_info_controller.h"
#include "core/net/network_response_queue.h"
#include "core/util/coroutine_holder.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "tests/account/account_fixture.h"

namespace {

class RequestQueueTest : public test::AccountTest {
 protected:
  // -1 means not yet, so a task with a start but no end is running. A task that has not started
  // has no entry in the map at all.
  struct Run {
    int64_t started = -1;
    int64_t finished = -1;
  };
  // Static because Probe is static and has no fixture to write to; SetUp empties it, since it
  // outlives each test.
  static inline std::map<int, Run> runs;

  void SetUp() override {
    AccountTest::SetUp();
    runs.clear();
  }

  // A stand-in request task that takes the given number of frames.
  static eng::Task Probe(int id, int frames) {
    // Creating the task does not run this line; the queue does when it starts the task. The tests
    // rely on that to tell waiting tasks from started ones.
    runs[id].started = eng::Time::frameCount();
    if (frames > 0) co_await eng::WaitFrames(frames);
    runs[id].finished = eng::Time::frameCount();
  }
};

TEST_F(RequestQueueTest, FiveInOneFrameStartThreeAtOnceAndTheRestAsSlotsFree) {
  Frames(3);
  const int64_t frame = eng::Time::frameCount();
  // Chosen so that slots free up in a known order. With f as the current frame, task 0 ends at
  // f+2, so task 3 starts at f+3; task 1 runs from f+1 to f+5, so task 4 starts at f+6.
  int durations[] = {2, 4, 6, 9, 9};
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(NetworkResponseQueue::AddToQueue(Probe(id, durations[id])));
  EXPECT_EQ(runs[0].started, frame) << "the first starts inside AddToQueue";
  EXPECT_EQ(runs.count(1), 0u);

  Frames(20);
  EXPECT_EQ(runs[1].started, frame + 1);
  EXPECT_EQ(runs[2].started, frame + 1);
  EXPECT_EQ(runs[3].started, runs[0].finished + 1);
  EXPECT_EQ(runs[4].started, runs[1].finished + 1);
}

TEST_F(RequestQueueTest, AFreeSlotStartsAQueuedTaskAtOnceOnlyBehindTheLoadingScreen) {
  NetworkResponseQueue::AddToQueue(Probe(0, 100));  // starts the pump
  Frames(1);
  for (bool loading : {false, true}) {
    // An optional, so that the hold exists in the second round only and ends with it.
    std::optional<eng::MainThread::WakeOnWork> hold;
    if (loading) hold.emplace();
    const int id = loading ? 2 : 1;
    const int64_t frame = eng::Time::frameCount();
    NetworkResponseQueue::AddToQueue(Probe(id, 100));
    EXPECT_EQ(runs.count(id), loading ? 1u : 0u) << loading;
    Frames(1);
    EXPECT_EQ(runs[id].started, loading ? frame : frame + 1) << loading;
  }
  // Behind the loading screen too, what finds no slot free waits for the check after one frees.
  eng::MainThread::WakeOnWork hold;
  // The three tasks of 100 frames still fill all the slots, so this one has to wait in spite of
  // the hold.
  NetworkResponseQueue::AddToQueue(Probe(3, 1));
  EXPECT_EQ(runs.count(3), 0u);
}

TEST_F(RequestQueueTest, AtMostThreeRunAtOnce) {
  for (int id = 0; id < 10; ++id) NetworkResponseQueue::AddToQueue(Probe(id, 3));
  // Goes frame by frame to look at the count after each one. Ten tasks in three slots need four
  // rounds of about four frames, so 20 frames are enough for all to start.
  for (int frame = 0; frame < 20; ++frame) {
    Frames(1);
    int running = 0;
    for (const auto& [id, run] : runs)
      if (run.started >= 0 && run.finished < 0) ++running;
    EXPECT_LE(running, 3);
  }
  EXPECT_EQ(runs.size(), 10u);
}

TEST_F(RequestQueueTest, TheHundredAndFirstWaitingIsRefusedAndItsCallerToldSo) {
  NetworkResponseQueue::AddToQueue(Probe(0, 1));  // starts at once, so it does not wait
  for (int id = 1; id <= 100; ++id) ASSERT_TRUE(NetworkResponseQueue::AddToQueue(Probe(id, 1)));

  eng::LogCapture log;
  test::Counter refused;
  EXPECT_FALSE(NetworkResponseQueue::AddToQueue(Probe(101, 1), refused.Fn()));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "requestQueue is oversized"));
  EXPECT_EQ(refused.calls, 1);

  Frames(120);
  EXPECT_EQ(runs.size(), 101u);
  // Uses count, because runs[101] would create the entry whose absence is being checked.
  EXPECT_EQ(runs.count(101), 0u) << "the refused task never runs";
  for (const auto& [id, run] : runs) EXPECT_GE(run.finished, 0) << id;
}

// The failure must come inside the call, as no frame is run that could deliver it later.
TEST_F(RequestQueueTest, AQueuedCallRefusedByAFullQueueCallsItsFailure) {
  NetworkResponseQueue::AddToQueue(Probe(0, 1));
  for (int id = 1; id <= 100; ++id) NetworkResponseQueue::AddToQueue(Probe(id, 1));
  test::Counter failure;
  UserInfoController::GetUserInfo("u-full", {}, failure.Fn());
  EXPECT_EQ(failure.calls, 1);
}

TEST_F(RequestQueueTest, GetInfoReportsSlotsQueueAndRate) {
  EXPECT_EQ(NetworkResponseQueue::GetInfo(), "No init");
  for (int id = 0; id < 30; ++id) NetworkResponseQueue::AddToQueue(Probe(id, 0));
  Frames(12, 1.0);
  // One long frame brings the unscaled clock to exactly 600 s. Thirty tasks in ten minutes give
  // the average of 3, shown as 003.00.
  eng::Engine::Frame(600.0 - eng::Time::unscaledTimeAsDouble());
  EXPECT_EQ(NetworkResponseQueue::GetInfo(),
            "Current requests:0\nRequests in queue:0\nTotal send:30\nAvg per minute:003.00\n");
}

// The total counts tasks that were started, not those added: three of the five. The rate line is
// left out of the comparison.
TEST_F(RequestQueueTest, GetInfoCountsOccupiedSlotsAndWaitingTasks) {
  for (int id = 0; id < 5; ++id) NetworkResponseQueue::AddToQueue(Probe(id, 100));
  Frames(1);
  EXPECT_TRUE(NetworkResponseQueue::GetInfo().starts_with("Current requests:3\nRequests in queue:2\nTotal send:3\n"));
}

TEST_F(RequestQueueTest, AfterASceneReloadTheFirstQueuedTaskMakesANewHost) {
  NetworkResponseQueue::AddToQueue(Probe(0, 100));
  // Kept only to compare addresses; the object behind it is gone after the reload and must not be
  // used.
  CoroutineHolder* old = CoroutineHolder::Holder();
  eng::Engine::ReloadScene();
  Frames(1);
  EXPECT_EQ(eng::GameObject::Find("CoroutineHolder"), nullptr);
  EXPECT_EQ(NetworkResponseQueue::GetInfo(), "No init") << "the reloaded scene's queue component cleared it";

  NetworkResponseQueue::AddToQueue(Probe(1, 1));
  EXPECT_NE(eng::GameObject::Find("CoroutineHolder"), nullptr);
  EXPECT_NE(CoroutineHolder::Holder(), old);
  EXPECT_GE(runs[1].started, 0);
  Frames(2);
  EXPECT_GE(runs[1].finished, 0);
}

}  // namespace
