// Thread routines, the background JSON parser and the state machine.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "admin/finite_state_machine.h"
#include "admin/json_convert_extra.h"
#include "admin/thread_routine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "tests/support/engine_fixture.h"

namespace {

// An empty component to start routines on, so that a test can destroy the host or switch it off
// without touching anything else.
struct Host : eng::Component {};

// Frames advance when a test asks for them, so a test can hold the frame loop still while a worker
// runs and then see what the next frame does.
class ThreadRoutineTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    host = eng::GameObject::Create("Host")->AddComponent<Host>();
  }
  // Runs frames, the workers at their own pace, until done holds or 5 s have passed.
  static bool FramesUntil(const std::function<bool()>& done) {
    // 1000 rounds with a 5 ms sleep make the 5 s. The sleep gives the workers real time, as frames
    // alone could all pass before a worker is scheduled, and the limit turns a lost completion
    // into a failure instead of a hang.
    for (int i = 0; i < 1000 && !done(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met by the last frame still counts.
    return done();
  }
  // Waits on the test thread until flag is set (the worker's own pace, no frames).
  static bool Await(const std::atomic<bool>& flag) {
    // The flag is atomic because the worker sets it while this thread polls it.
    for (int i = 0; i < 5000 && !flag.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag.load();
  }
  Host* host = nullptr;
};

TEST_F(ThreadRoutineTest, WorkDoneInItsStartFrameCompletesInTheNextFrame) {
  std::atomic<bool> worked{false};
  int ends = 0;
  auto routine = ThreadRoutine::StartThreadRoutine(host, [&worked] { worked = true; }, [&ends] { ++ends; });
  EXPECT_TRUE(routine->IsAlive());
  ASSERT_TRUE(Await(worked));
  // The work has set its flag but no frame has run, so a completion counted here would have come
  // from the start call or straight from the worker.
  EXPECT_EQ(ends, 0) << "never inside the start call";
  Frames(1);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(routine->IsAlive());
  // Further frames must not repeat the completion.
  Frames(3);
  EXPECT_EQ(ends, 1);
}

TEST_F(ThreadRoutineTest, NoCompletionAfterStopOrWithoutItsHost) {
  struct Case {
    const char* name;
    void (*end)(ThreadRoutine& routine, Host* host);
  };
  const Case cases[] = {
      {"Stop after the work ended", [](ThreadRoutine& routine, Host*) { routine.Stop(); }},
      {"host destroyed", [](ThreadRoutine&, Host* host) { eng::Destroy(host->gameObject()); }},
      {"host switched off", [](ThreadRoutine&, Host* host) { host->gameObject()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    // A host per case, because two of the cases destroy theirs or switch it off.
    Host* own = eng::GameObject::Create("Host")->AddComponent<Host>();
    std::atomic<bool> worked{false};
    int ends = 0;
    auto routine = ThreadRoutine::StartThreadRoutine(own, [&worked] { worked = true; }, [&ends] { ++ends; });
    // The work has to be done before the case ends the routine. Otherwise zero completions could
    // just mean that the worker was still busy.
    ASSERT_TRUE(Await(worked)) << c.name;
    c.end(*routine, own);
    Frames(3);
    EXPECT_EQ(ends, 0) << c.name;
    EXPECT_FALSE(routine->IsAlive()) << c.name;
  }
}

TEST_F(ThreadRoutineTest, TwoRoutinesRunAtOnce) {
  // Each worker waits for the other to have started: they finish only when both run at the same time.
  std::atomic<int> started{0};
  auto work = [&started] {
    ++started;
    // The limit lets a worker give up after about 5 s if the other never starts, so that its
    // thread still ends.
    for (int i = 0; i < 5000 && started.load() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  int ends = 0;
  auto first = ThreadRoutine::StartThreadRoutine(host, work, [&ends] { ++ends; });
  auto second = ThreadRoutine::StartThreadRoutine(host, work, [&ends] { ++ends; });
  ASSERT_TRUE(FramesUntil([&ends] { return ends == 2; }));
  EXPECT_EQ(started.load(), 2);
}

// The defaults, an empty name and level 0, are what the broken text below is expected to deliver.
struct Parsed {
  std::string name;
  int level = 0;
  TARVOSA_RECORD(name, level)
};

TEST_F(ThreadRoutineTest, TwoParsesAtOnceCompleteIndependently) {
  std::vector<Parsed> done;
  // Optional, to tell a callback that never ran from one that ran with a default record.
  std::optional<Parsed> broken;
  JsonConvertExtra::DeserializeObject<Parsed>(R"({"name":"a","level":3})", [&done](Parsed p) { done.push_back(p); });
  JsonConvertExtra::DeserializeObject<Parsed>(R"({"name":"b","level":9})", [&done](Parsed p) { done.push_back(p); });
  JsonConvertExtra::DeserializeObject<Parsed>("{not json", [&broken](Parsed p) { broken = p; });
  // No frame has run yet, so even a parse that is already finished must not have delivered.
  EXPECT_TRUE(done.empty());
  ASSERT_TRUE(FramesUntil([&] { return done.size() == 2 && broken; }));
  int levels = 0;
  // The weights make the sum independent of completion order: a gives 3 * 10 and b gives 9, so 39.
  // Swapped levels would give 93, and a delivered twice 60.
  for (const Parsed& p : done) levels += p.name == "a" ? p.level * 10 : p.level;
  EXPECT_EQ(levels, 39) << "each completion got its own record";
  EXPECT_EQ(broken->name, "");
  EXPECT_EQ(broken->level, 0) << "a text that does not parse gives the default record";
}

// The state machine: a state that writes its calls into a shared trace.
enum class StateId { Idle, Walk };
struct Owner {
  std::vector<std::string> trace;
};
// The constructor takes no owner: _entity comes from the base and must point to the machine's
// owner before a hook runs.
struct TracedState : FSMState<Owner, StateId> {
  TracedState(StateId id, const char* name) : id(id), name(name) {}
  StateId StateID() const override { return id; }
  void Enter() override { _entity->trace.push_back(std::string("enter ") + name); }
  void Execute() override { _entity->trace.push_back(std::string("execute ") + name); }
  void Exit() override { _entity->trace.push_back(std::string("exit ") + name); }
  StateId id;
  const char* name;
};

TEST(FiniteStateMachineTest, ChangesRevertsAndRefusesDuplicatesAndUnknownIds) {
  Owner owner;
  FiniteStateMachine<Owner, StateId> machine(&owner, "StateId");
  TracedState idle(StateId::Idle, "idle"), walk(StateId::Walk, "walk"), again(StateId::Idle, "again");
  machine.RegisterState(&idle);
  EXPECT_THROW(machine.RegisterState(&again), std::invalid_argument) << "a duplicate id";
  // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
  try {
    machine.ChangeState(StateId::Walk);
    ADD_FAILURE() << "an unknown id changes nothing";
  } catch (const std::out_of_range& error) {
    // Compared letter by letter, so this text and the machine's message have to change together.
    // Its last word is the name given to the machine's constructor.
    EXPECT_STREQ(error.what(), "There is no State assiciated with that definition StateId");
  }
  EXPECT_EQ(machine.GetCurrentState(), nullptr);

  machine.RegisterState(&walk);
  // No state is current yet, so this gives an enter without an exit.
  machine.ChangeState(StateId::Idle);
  machine.ChangeState(StateId::Idle);
  machine.ChangeState(&walk);
  machine.Update();
  // Idle was current before walk, so this adds "exit walk" and "enter idle".
  machine.RevertToPreviousState();
  EXPECT_EQ(machine.GetCurrentState(), &idle);
  const std::vector<std::string> expected{"enter idle", "exit idle", "enter idle", "exit idle", "enter walk",
                                          "execute walk", "exit walk", "enter idle"};
  EXPECT_EQ(owner.trace, expected) << "a change to the current state exits and enters it";

  // Walk is not the current state here; without its registration its id is unknown again.
  machine.UnregisterState(&walk);
  EXPECT_THROW(machine.ChangeState(StateId::Walk), std::out_of_range);
  machine.Reset();
  EXPECT_EQ(machine.GetCurrentState(), nullptr);
}

}  // namespace
