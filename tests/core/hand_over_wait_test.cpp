/*
 * Checks when coroutines waiting on WaitUntilHandedOver go on: inside the drain of posted work
 * while a MainThread::WakeOnWork is held, otherwise in the frame's task phase. The tasks and the
 * updater append to g_steps, often with the frame count, and the tests compare that list to see
 * both the order and the frame. The fixture clears the list and takes the hold before a test body
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/main_thread.h"
#include "engine/core/task.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

std::vector<std::string> g_steps;

class Host : public Component {};

class Updater : public Component {
 public:
  void Update() override { g_steps.push_back("update"); }
};

// Both parameters are taken by value, so the coroutine frame keeps the flag and the name alive
// across the suspension.
Task WaitHandedOver(std::shared_ptr<bool> flag, std::string name) {
  WaitUntilHandedOver set([flag] { return *flag; });
  co_await set;
  g_steps.push_back(name + " " + std::to_string(Time::frameCount()));
}

// Waits for reply, then sets its own flag, as a call does for the sequence that awaits it.
Task Answer(std::shared_ptr<bool> reply, std::shared_ptr<bool> answered) {
  WaitUntilHandedOver arrived([reply] { return *reply; });
  co_await arrived;
  g_steps.push_back("answer " + std::to_string(Time::frameCount()));
  *answered = true;
  co_await NextFrame();
  g_steps.push_back("after a frame " + std::to_string(Time::frameCount()));
}

class HandOverWaitTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_steps.clear();
    host = GameObject::Create("Host")->AddComponent<Host>();
    loading.emplace();
  }
  void TearDown() override {
    // The hold goes before the engine is torn down. After a test that has already released it,
    // this reset does nothing.
    loading.reset();
    EngineTest::TearDown();
  }
  Host* host = nullptr;
  std::optional<MainThread::WakeOnWork> loading;  // the loading screen's hold
};

TEST_F(HandOverWaitTest, AChainOfWaitersGoesOnInTheDrainOfTheWorkThatLetsItGo) {
  GameObject::Create("Updater")->AddComponent<Updater>();
  auto reply = std::make_shared<bool>(false);
  auto answered = std::make_shared<bool>(false);
  // Started first, it waits on the later task: the pass goes round again for it.
  host->StartCoroutine(WaitHandedOver(answered, "sequence"));
  host->StartCoroutine(Answer(reply, answered));
  // Both tasks are now waiting and the count is 2, so the reply posted below is drained in frame
  // 3.
  Frames(2);
  g_steps.clear();

  MainThread::Post([reply] {
    g_steps.push_back("reply");
    *reply = true;
  });
  Frames(1);
  Frames(1);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"reply", "answer 3", "sequence 3", "update", "update",
                                               "after a frame 4"}))
      << "both go on before the frame's updates; a NextFrame after it still waits a frame";
}

TEST_F(HandOverWaitTest, WithoutHandedOverWorkItIsCheckedOnceAFrameLikeWaitUntil) {
  auto flag = std::make_shared<bool>(false);
  host->StartCoroutine(WaitHandedOver(flag, "waiter"));
  Frames(1);
  *flag = true;  // set outside any handed-over work
  EXPECT_TRUE(g_steps.empty());
  MainThread::Post([] { g_steps.push_back("other work"); });
  // This drain runs outside a frame, so the count stays at 1 and the waiter writes "waiter 1".
  MainThread::Drain();
  EXPECT_EQ(g_steps, (std::vector<std::string>{"other work", "waiter 1"}))
      << "any handed-over work lets a waiter whose condition holds go on";

  auto later = std::make_shared<bool>(false);
  host->StartCoroutine(WaitHandedOver(later, "polled"));
  *later = true;
  Frames(1);
  EXPECT_EQ(g_steps.back(), "polled 2") << "the frame's task phase checks it from the next frame on";
}

TEST_F(HandOverWaitTest, WithoutAWakeUpHeldItGoesOnOnlyInTheFramesTaskPhase) {
  GameObject::Create("Updater")->AddComponent<Updater>();
  // With the hold gone, the drain in frame 2 sets the flag but leaves the waiter to the task
  // phase, which comes after Update.
  loading.reset();
  auto reply = std::make_shared<bool>(false);
  host->StartCoroutine(WaitHandedOver(reply, "waiter"));
  Frames(1);
  g_steps.clear();
  MainThread::Post([reply] {
    g_steps.push_back("reply");
    *reply = true;
  });
  Frames(1);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"reply", "update", "waiter 2"}))
      << "in play the frame's updates (and the pushes handed over with the reply) come first";
}

TEST_F(HandOverWaitTest, ATaskResumesAtMostOnceAPieceOfWorkAndAStoppedOneNever) {
  int resumed = 0;
  auto always = [&resumed]() -> Task {
    // The condition holds from the start, yet resumed grows by one per posted item: two empty
    // items give 2, with no endless loop inside a single drain.
    for (;;) {
      WaitUntilHandedOver now([] { return true; });
      co_await now;
      ++resumed;
    }
  };
  TaskHandle looping = host->StartCoroutine(always());
  auto flag = std::make_shared<bool>(false);
  TaskHandle stopped = host->StartCoroutine(WaitHandedOver(flag, "stopped"));
  Scheduler::Stop(stopped);
  *flag = true;

  MainThread::Post([] {});
  MainThread::Post([] {});
  MainThread::Drain();
  EXPECT_EQ(resumed, 2);
  EXPECT_TRUE(g_steps.empty());
  // Ends the loop while the closure and the counter it refers to still exist.
  Scheduler::Stop(looping);
}

}  // namespace
}  // namespace eng::testing
