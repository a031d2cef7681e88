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
  Frames(1);
  order.clear();
  std::thread worker([&] { MainThread::Post([&] { order.push_back("posted"); }); });
  worker.join();
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "input", "update", "task", "late", "end"}));
}

TEST_F(EventTest, TimeAdvancesWithTheDrivenDeltaAndScale) {
  Time::FixWallClock(Time::WallClock::time_point(std::chrono::seconds(1000)));
  Time::SetTimeScale(2);
  Frames(10, 0.1);
  EXPECT_EQ(Time::frameCount(), 10);
  EXPECT_NEAR(Time::time(), 2.0, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);
  EXPECT_NEAR(Time::deltaTime(), 0.2, 1e-6);
  EXPECT_NEAR(std::chrono::duration<double>(Time::Now().time_since_epoch()).count(), 1001.0, 1e-3);
}

}  // namespace
}  // namespace eng::testing
