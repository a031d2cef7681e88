/*
 * Runs small coroutines on a host component and checks in which frame they resume and what ends
 * them. StartCoroutine runs a task up to its first wait inside the call, and each later step
 * happens in a frame advanced by Frames or Engine::Frame. The tests record progress in local
 * variables or in steps, and compare it after a known number of frames. Endings are checked
 * through the handle and through a guard object in the coroutine, whose destructor shows that the
 * task's locals were destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

class Host : public Component {};

struct Guard {
  bool* flag;
  ~Guard() { *flag = true; }
};

class TaskTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
  std::vector<std::string> steps;
};


TEST_F(TaskTest, StartRunsUpToTheFirstWaitInsideTheCall) {
  // A lambda coroutine reads its captures from the lambda object, not from its own frame. The
  // lambda therefore needs a name and a scope that lasts as long as the task can resume; a
  // temporary would leave the captures dangling after the first wait.
  auto task = [this]() -> Task {
    steps.push_back("first");
    co_await NextFrame();
    steps.push_back("second");
  };
  TaskHandle h = host->StartCoroutine(task());
  EXPECT_EQ(steps, std::vector<std::string>{"first"});
  EXPECT_TRUE(h.IsRunning());
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(h.IsRunning());
}

struct WaitCase {
  const char* name;
  std::function<Task()> make;  // a task that performs one wait
  double delta;
  float timeScale;
  int64_t expectedEndFrame;  // started in frame 0 (before any frame)
};

class WaitKindTest : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};


TEST_P(WaitKindTest, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  bool done = false;
  auto task = [&]() -> Task {
    // The wait sits in a nested task, so the measured frame is right only because a parent resumes
    // in the frame its child ends.
    co_await c.make();
    done = true;
  };
  host->StartCoroutine(task());
  int64_t endFrame = -1;
  // The limit of 40 frames keeps a wait that does not end from hanging the test; endFrame then
  // stays -1 and the comparison fails.
  for (int i = 0; i < 40 && endFrame < 0; ++i) {
    Engine::Frame(c.delta);
    if (done) endFrame = Time::frameCount();
  }
  EXPECT_EQ(endFrame, c.expectedEndFrame) << c.name;
}


// The expected frame follows from the time each frame adds. Half a second at 0.1 s takes 5 frames,
// at half speed each frame adds 0.05 s and it takes 10, and the realtime wait still takes 5 with
// the scale at 0.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitKindTest,
    ::testing::Values(
        WaitCase{"next frame", []() -> Task { co_await NextFrame(); }, 0.1, 1, 1},
        WaitCase{"three frames", []() -> Task { co_await WaitFrames(3); }, 0.1, 1, 3},
        WaitCase{"half a second at 0.1 s", []() -> Task { co_await WaitForSeconds(0.5f); }, 0.1, 1, 5},
        WaitCase{"zero seconds is next frame", []() -> Task { co_await WaitForSeconds(0); }, 0.1, 1, 1},
        WaitCase{"negative seconds is next frame", []() -> Task { co_await WaitForSeconds(-1); }, 0.1, 1, 1},
        WaitCase{"scaled time at half speed", []() -> Task { co_await WaitForSeconds(0.5f); }, 0.1, 0.5f, 10},
        WaitCase{"unscaled time ignores the scale", []() -> Task { co_await WaitForSecondsRealtime(0.5f); }, 0.1, 0, 5},
        WaitCase{"until a predicate holds",
                 []() -> Task {
                   co_await WaitUntil([] { return Time::frameCount() >= 7; });
                 },
                 0.1, 1, 7},
        WaitCase{"nested task: parent resumes in the frame the child ends",
                 []() -> Task {
                   co_await []() -> Task { co_await WaitFrames(4); }();
                 },
                 0.1, 1, 4},
        WaitCase{"nested task that never waits does not suspend the parent",
                 []() -> Task {
                   // The child ends without waiting, so the parent goes straight on and only its
                   // own NextFrame counts: it ends in frame 1, not 2.
                   co_await []() -> Task { co_return; }();
                   co_await NextFrame();
                 },
                 0.1, 1, 1}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(TaskTest, StoppingByHandleEndsTheTaskAndRunsItsGuards) {
  bool guardRan = false;
  auto task = [&]() -> Task {
    Guard g{&guardRan};
    while (true) {
      steps.push_back("tick");
      co_await NextFrame();
    }
  };
  TaskHandle h = host->StartCoroutine(task());
  Frames(2);
  host->StopCoroutine(h);
  // Checked before another frame runs: the stop itself must destroy the coroutine's locals.
  EXPECT_TRUE(guardRan);
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
  // One tick inside the start and one in each of the first two frames; the two frames after the
  // stop add none.
  EXPECT_EQ(steps.size(), 3u);
  host->StopCoroutine(h);             // finished: nothing
  host->StopCoroutine(TaskHandle());  // empty: nothing
}

TEST_F(TaskTest, DestroyingOrDeactivatingTheHostEndsItsTasks) {
  for (bool destroy : {true, false}) {
    auto* go = GameObject::Create("H");
    auto* h = go->AddComponent<Host>();
    bool guardRan = false;
    int ticks = 0;
    auto task = [&]() -> Task {
      Guard g{&guardRan};
      for (;;) {
        ++ticks;
        co_await NextFrame();
      }
    };
    h->StartCoroutine(task());
    Frames(1);
    if (destroy)
      Destroy(go);
    else
      go->SetActive(false);
    EXPECT_TRUE(guardRan) << destroy;
    Frames(2);
    // One tick at the start and one in the single frame before the host went away.
    EXPECT_EQ(ticks, 2) << destroy;
  }
}

TEST_F(TaskTest, StartingOnAnInactiveHostIsRefused) {
  host->gameObject()->SetActive(false);
  LogCapture log;
  bool ran = false;
  // Calling task() only creates the coroutine. If the body began there, ran would be true before
  // StartCoroutine had a chance to refuse.
  auto task = [&]() -> Task {
    ran = true;
    co_return;
  };
  TaskHandle h = host->StartCoroutine(task());
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(TaskTest, StoppingItselfOrItsHostMidStepFinishesTheStepOnly) {
  for (bool stopHost : {false, true}) {
    auto* go = GameObject::Create("Self");
    auto* h = go->AddComponent<Host>();
    TaskHandle self;
    std::vector<std::string> seen;
    bool guardRan = false;
    auto task = [&]() -> Task {
      Guard g{&guardRan};
      // This wait is needed before self is used, because the handle is assigned only once
      // StartCoroutine has returned, and the first step runs inside that call.
      co_await NextFrame();
      if (stopHost)
        Destroy(go);
      else
        h->StopCoroutine(self);
      seen.push_back("rest of step");
      // A running coroutine cannot be destroyed under its own feet, so the guard must hold until
      // the step reaches its next wait.
      EXPECT_FALSE(guardRan);
      co_await NextFrame();
      seen.push_back("never");
    };
    self = h->StartCoroutine(task());
    Frames(3);
    EXPECT_EQ(seen, std::vector<std::string>{"rest of step"});
    EXPECT_TRUE(guardRan);
  }
}

TEST_F(TaskTest, StoppingAParentStopsTheNestedTaskItAwaits) {
  bool childGuard = false, parentGuard = false;
  int childTicks = 0;
  auto child = [&]() -> Task {
    Guard g{&childGuard};
    for (;;) {
      ++childTicks;
      co_await NextFrame();
    }
  };
  auto parent = [&]() -> Task {
    Guard g{&parentGuard};
    co_await child();
  };
  TaskHandle h = host->StartCoroutine(parent());
  Frames(2);
  host->StopCoroutine(h);
  EXPECT_TRUE(childGuard);
  EXPECT_TRUE(parentGuard);
  Frames(2);
  // Only the parent's handle was stopped, yet the child ticks no further than the start and two
  // frames.
  EXPECT_EQ(childTicks, 3);
  EXPECT_EQ(Scheduler::RunningCount(), 0u);
}

TEST_F(TaskTest, AwaitingAHandleStartedElsewhere) {
  auto child = []() -> Task { co_await WaitFrames(2); };
  TaskHandle c = host->StartCoroutine(child());
  int64_t resumedAt = -1;
  auto parent = [&]() -> Task {
    co_await c;
    resumedAt = Time::frameCount();
  };
  host->StartCoroutine(parent());
  // One frame more than needed, so a parent that woke a frame late would show 3 and not just the
  // unset -1.
  Frames(3);
  EXPECT_EQ(resumedAt, 2);
}

Task AppendNextFrame(std::vector<std::string>& out, std::string text) {
  co_await NextFrame();
  out.push_back(text);
}

TEST_F(TaskTest, TasksResumeInStartOrder) {
  for (int i = 0; i < 3; ++i) host->StartCoroutine(AppendNextFrame(steps, std::to_string(i)));
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(TaskTest, AnExceptionEndsOnlyThatTask) {
  LogCapture log;
  auto task = []() -> Task {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  TaskHandle h = host->StartCoroutine(task());
  Frames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace eng::testing
