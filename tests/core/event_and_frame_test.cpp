/*
 * Checks how events choose the listeners of a raise, how work posted to the main thread ends a
 * sleep, and in which order a frame runs its phases. Most tests append to a local list or counter
 * from callbacks and compare it after a Raise or after Frames. Components get their Start in the
 * first frame after they are added, so tests set them up before that frame and, where Start would
 * disturb the result, clear the list after it. Posted work runs when the queue is drained, by hand
 * or within a frame, and not on the posting thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/event.h"
#include "engine/core/main_thread.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class EventTest : public EngineTest {};

TEST_F(EventTest, RaiseUsesASnapshotOfTheListeners) {
  Event<int> ev;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference; the real id is stored
  // below, before any raise.
  ListenerId second = 0;
  ev.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    ev.Remove(second);                                  // still called in this raise
    ev.Add([&](int) { calls.push_back("late"); });      // not called in this raise
  });
  second = ev.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  ev.Remove(12345);  // absent: nothing
  // The first listener adds another "late" during this raise too, but the snapshot holds just the
  // one added in the raise before.
  ev.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late"}));
}

TEST_F(EventTest, ListenersOfADestroyedComponentAreNeverCalled) {
  Event<> ev;
  auto* owner = GameObject::Create("Owner")->AddComponent<Component>();
  int calls = 0;
  ev.Add(owner, [&] { ++calls; });
  ev.Add([&] { calls += 10; });
  ev.Raise();
  Destroy(owner->gameObject());
  ev.Raise();
  // The first raise adds 1 and 10, the second only 10, giving 21. No frame has run since the
  // Destroy, so the owned listener falls silent at once.
  EXPECT_EQ(calls, 21);
  EXPECT_EQ(ev.Count(), 1u);
  ev.RemoveAll();
  ev.Raise();
  EXPECT_EQ(calls, 21);
}

TEST_F(EventTest, RemoveByOwnerRemovesOnlyThatOwnersListeners) {
  Event<> ev;
  auto* a = GameObject::Create("A")->AddComponent<Component>();
  auto* b = GameObject::Create("B")->AddComponent<Component>();
  std::string calls;
  ev.Add(a, [&] { calls += "a"; });
  ev.Add(b, [&] { calls += "b"; });
  ev.Remove(a);
  ev.Raise();
  EXPECT_EQ(calls, "b");
}

// Counts how often the listeners' callables are copied or moved: adding and removing one listener must
// not copy the others, however many there are.
struct CountedListener {
  // All copies point at one counter, so the count goes on whichever copy the event keeps.
  int* copies;
  explicit CountedListener(int* c) : copies(c) {}
  CountedListener(const CountedListener& other) : copies(other.copies) { ++*copies; }
  // Moves count as well, since shifting the whole list on every change would cost as much as
  // copying it.
  CountedListener(CountedListener&& other) noexcept : copies(other.copies) { ++*copies; }
  CountedListener& operator=(const CountedListener&) = default;
  void operator()(int) const {}
};

TEST_F(EventTest, AddingAndRemovingDoesNotCopyTheOtherListeners) {
  constexpr int kListeners = 2000;
  Event<int> ev;
  int copies = 0;
  std::vector<ListenerId> ids;
  for (int i = 0; i < kListeners; ++i) ids.push_back(ev.Add(CountedListener(&copies)));
  for (int i = 0; i < kListeners; i += 2) ev.Remove(ids[static_cast<size_t>(i)]);
  EXPECT_EQ(ev.Count(), static_cast<size_t>(kListeners / 2));
  // A few moves per listener (into the std::function, into the list, one compaction or two).
  EXPECT_LT(copies, 8 * kListeners);
  int calls = 0;
  ev.Add([&](int) { ++calls; });
  ev.Raise(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, SnapshotHoldsAcrossCompactionAndNestedRaises) {
  Event<int> ev;
  std::vector<std::string> calls;
  std::vector<ListenerId> ids;
  for (int i = 0; i < 40; ++i)
    ids.push_back(ev.Add([&calls, i, &ev, &ids](int depth) {
      calls.push_back(std::to_string(depth) + ":" + std::to_string(i));
      // The depth test stops the nested raise from raising again. The odd ids go first, so the
      // nested raise calls 0, 2, 4 up to 38.
      if (depth == 0 && i == 0) {
        for (size_t k = 1; k < ids.size(); k += 2) ev.Remove(ids[k]);  // still called by this raise
        ev.Raise(1);                                                     // the nested raise sees them gone
      }
    }));
  ev.Raise(0);
  std::vector<std::string> expected{"0:0", "1:0"};
  for (int i = 2; i < 40; i += 2) expected.push_back("1:" + std::to_string(i));
  // The outer raise then goes on through its own snapshot, 1 to 39, with the removed odd listeners
  // still in it.
  for (int i = 1; i < 40; ++i) expected.push_back("0:" + std::to_string(i));
  EXPECT_EQ(calls, expected);
  calls.clear();
  ev.Remove(ids[0]);
  ev.Raise(2);
  // Without listener 0 the even ones from 2 to 38 remain, which makes 19.
  ASSERT_EQ(calls.size(), 19u);
  EXPECT_EQ(calls.front(), "2:2");
  EXPECT_EQ(calls.back(), "2:38");
}

TEST_F(EventTest, AHeldWakeUpEndsTheFrameSleepWhenWorkIsPosted) {
  // Without the wake-up each of these would sleep a minute.
  MainThread::WakeOnWork loading;
  MainThread::Post([] {});
  MainThread::SleepOrWake(std::chrono::seconds(60));
  // Empties the queue, so that the second sleep starts with nothing pending and has to be ended by
  // the worker's post.
  MainThread::Drain();
  std::thread worker([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    MainThread::Post([] {});
  });
  MainThread::SleepOrWake(std::chrono::seconds(60));
  worker.join();
  // Waking does not run the work: it stays queued until the Drain below.
  EXPECT_EQ(MainThread::Pending(), 1u);
  MainThread::Drain();
}

// Waits a task may stand in, for the loading screen's "resumes next frame anyway" check.
class Waiter : public Component {
 public:
  enum class Kind { Poll, CountedFrames, UnmetCondition, MetCondition };
  Kind kind = Kind::Poll;
  bool ended = false;
  // Start comes with the first frame and not with AddComponent, which gives the test time to set
  // kind before Wait reads it.
  void Start() override { StartCoroutine(Wait()); }
  Task Wait() {
    switch (kind) {
      case Kind::Poll:
        for (;;) co_await NextFrame();
      case Kind::CountedFrames:
        co_await WaitFrames(3);
        break;
      case Kind::UnmetCondition: {
        WaitUntil never([] { return false; });
        co_await never;
        break;
      }
      case Kind::MetCondition: {
        WaitUntil now([] { return true; });
        co_await now;
        break;
      }
    }
    // Reached once the wait is over; a poll loops for ever and an unmet condition does not resume,
    // so both leave this false.
    ended = true;
  }
};

TEST_F(EventTest, TheLoadingScreenRunsAFrameAtOnceForTasksThatResumeAnywayButNotForPolls) {
  struct Case {
    Waiter::Kind kind;
    bool resumesAnyway;
  };
  for (const Case& c : {Case{Waiter::Kind::Poll, false}, Case{Waiter::Kind::CountedFrames, true},
                        Case{Waiter::Kind::UnmetCondition, false}, Case{Waiter::Kind::MetCondition, true}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    GameObject* go = GameObject::Create("W");
    go->AddComponent<Waiter>()->kind = c.kind;
    // One frame starts the task and brings it to its wait, which is what ConditionMet then reports
    // on.
    Frames(1);
    EXPECT_EQ(Scheduler::ConditionMet(), c.resumesAnyway);
    Destroy(go);
    Frames(1);
    // With the waiting object gone, nothing may be left that asks for another frame at once.
    EXPECT_FALSE(Scheduler::ConditionMet());
  }
  // Each frame of a counted wait follows at once: without that each sleep would last a minute.
  MainThread::WakeOnWork loading;
  Waiter* counting = GameObject::Create("C")->AddComponent<Waiter>();
  counting->kind = Waiter::Kind::CountedFrames;
  // Its kind stays Poll, the default. It must not hold back the counted wait, nor ask for frames
  // itself once that wait has ended, as the last check shows.
  GameObject::Create("P")->AddComponent<Waiter>();  // a poll beside it
  // The bound of ten ends the loop if the task does not finish; a wait of three frames fits well
  // within it.
  for (int frame = 0; frame < 10 && !counting->ended; ++frame) {
    Frames(1);
    MainThread::SleepOrWake(std::chrono::seconds(60));
  }
  EXPECT_TRUE(counting->ended);
  EXPECT_FALSE(Scheduler::ConditionMet());
}

class Phases : public Component {
 public:
  std::vector<std::string>* out;
  explicit Phases(std::vector<std::string>* o) : out(o) {}
  void Start() override {
    out->push_back("start");
    StartCoroutine(Ticks());
  }
  Task Ticks() {
    for (;;) {
      // Waiting before the first entry keeps "task" out of the frame in which Start runs.
      co_await NextFrame();
      out->push_back("task");
    }
  }
  void Update() override { out->push_back("update"); }
  void LateUpdate() override { out->push_back("late"); }
};

TEST_F(EventTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  std::vector<std::string> order;
  GameObject::Create("P")->AddComponent<Phases>(&order);
  Engine::AddInputStep([&] { order.push_back("input"); });
  Engine::AddEndOfFrameStep([&] { order.push_back("end"); });
  // Uses up the frame with Start in it, so the list compared below shows a frame in its regular
  // state.
  Frames(1);
  order.clear();
  std::thread worker([&] { MainThread::Post([&] { order.push_back("posted"); }); });
  // Joining before the frame makes sure the work is queued when the frame begins; the entry itself
  // is written by the frame, not by the worker.
  worker.join();
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "input", "update", "task", "late", "end"}));
}

TEST_F(EventTest, TimeAdvancesWithTheDrivenDeltaAndScale) {
  // Pins the wall clock before any frame runs, so that its later reading can be predicted.
  Time::FixWallClock(Time::WallClock::time_point(std::chrono::seconds(1000)));
  Time::SetTimeScale(2);
  Frames(10, 0.1);
  EXPECT_EQ(Time::frameCount(), 10);
  // Ten frames of 0.1 give 1.0 unscaled and, at scale 2, 2.0 scaled with a delta of 0.2. The wall
  // clock ignores the scale and moves from 1000 to 1001.
  EXPECT_NEAR(Time::time(), 2.0, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 0.2, 1e-6);
  EXPECT_NEAR(std::chrono::duration<double>(Time::Now().time_since_epoch()).count(), 1001.0, 1e-3);
}

}  // namespace
}  // namespace eng::testing
