// The tutorial machine: its poll order, starts by name and after a success, and the unit bases' clocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/account/main_tutorial_controller.h"
#include "engine/core/log.h"
#include "tests/onboarding/onboarding_fixture.h"
#include "tutorial/root_tutorial_unit.h"

namespace {

// A hint unit that notes every CanStart it is asked and stays busy until told.
class FakeUnit : public TutorialUnit {
 public:
  int priority = 0;
  bool canStart = false;
  bool busy = false;
  int starts = 0, kills = 0;
  // Owned by the test and shared by its units, so the names land in one list in the order of the
  // polls. Null means that nothing is noted.
  std::vector<std::string>* asked = nullptr;

  int GetPriority() override { return priority; }
  bool CanStart() override {
    if (asked) asked->push_back(TutorialName);
    return canStart;
  }
  bool IsRunNow() override { return busy; }
  // Both callbacks are ignored here. The one that KillProcess calls is the base's _onFailed.
  void StartTutorialProcess(Callback, Callback) override {
    ++starts;
    busy = true;
  }
  // Counts every kill, even of a unit that is not running, which is how the tests see the kill
  // that precedes a start.
  void KillProcess() override {
    ++kills;
    busy = false;
    // The callback is moved out and the member cleared before the call, so a callback that kills
    // or starts this unit again cannot be run twice.
    Callback failed = std::move(_onFailed);
    _onFailed = {};
    if (failed) failed();
  }
};

// A saved unit whose main task ends by success when told.
class FakeSaved : public RootTutorialUnit {
 public:
  bool canStart = true;
  bool finish = false;
  // Counts the calls of OnKillProcess, so a test can tell a kill from a success, which makes none.
  int cleanUps = 0;

  int GetPriority() override { return 10; }
  bool CanStart() override { return canStart; }
  // Only hands the task to the base. There is no busy flag as in FakeUnit: IsRunNow is the base's
  // own.
  void StartTutorialProcess(Callback, Callback) override { AddCoroutine(Main()); }
  void OnKillProcess() override { ++cleanUps; }
  int MyScenarioId() override { return 9; }
  int MyScenarioLastStep() override { return 2; }

 private:
  // Looks at the flag once a frame, so the unit succeeds in the frame after a test sets it.
  eng::Task Main() {
    while (!finish) co_await eng::NextFrame();
    Succeed();
  }
};

// Adds nothing to the base fixture. Each test makes a machine, adds its units and calls
// FinishStartUp; the machine collects the units only in a frame after that, so a test runs frames
// before it counts polls or starts by name.
class TutorialMachineTest : public test::OnboardingTest {};

struct PollCase {
  const char* name;
  std::vector<int> priorities;  // in hierarchy order; units are named A, B, C, ...
  bool active;
  bool startedUp;
  int frames;
  std::vector<std::string> asked;
};

// With priorities 5, 99999 and 5 the falling order is B, A, C, because equal units keep their
// places. Polling begins at the second entry and wraps around, which gives A, C, B, A in four
// frames.
TEST_F(TutorialMachineTest, PollsOneUnitPerFrameInFallingPriorityFromTheSecond) {
  const std::vector<PollCase> cases{
      {"equal priorities keep their order", {5, 99999, 5}, true, true, 4, {"A", "C", "B", "A"}},
      {"a single unit every frame", {3}, true, true, 3, {"A", "A", "A"}},
      {"none while inactive", {5, 99999, 5}, false, true, 3, {}},
      {"none before the start-up", {5, 99999, 5}, true, false, 3, {}},
  };
  for (const PollCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    TutorialMachine* machine = MakeMachine();
    std::vector<std::string> asked;
    for (size_t i = 0; i < c.priorities.size(); ++i) {
      // The index becomes the name, 0 giving A and 2 giving C, so the expected lists can be read
      // against the priorities.
      auto* unit = AddUnit<FakeUnit>(machine, std::string(1, static_cast<char>('A' + i)));
      unit->priority = c.priorities[i];
      unit->asked = &asked;
    }
    Frames(1);
    if (!c.active) TutorialMachine::SetActive(false);
    if (c.startedUp) FinishStartUp();
    Frames(1);  // the units are collected
    // Drops what was noted while the units were being collected, so that only the frames of the
    // case count.
    asked.clear();
    Frames(c.frames);
    EXPECT_EQ(asked, c.asked);
  }
}

TEST_F(TutorialMachineTest, AfterASuccessTheNextStartKillsTheFinishedUnitWhichLogsItsFailure) {
  TutorialMachine* machine = MakeMachine();
  auto* first = AddUnit<FakeSaved>(machine, "First");
  auto* second = AddUnit<FakeUnit>(machine, "Second");
  std::vector<std::string> asked;
  second->asked = &asked;
  FinishStartUp();
  // Created before the frames that start the unit, so the start message is captured too.
  eng::LogCapture log;
  Frames(4);  // collected, then Second asked, then First
  ASSERT_EQ(machine->CurrentTutorial(), first);
  EXPECT_TRUE(log.Contains("Tutorial First started, num "));
  EXPECT_EQ(first->cleanUps, 1) << "the start kills what is left of an earlier run";
  asked.clear();
  Frames(5);
  EXPECT_TRUE(asked.empty()) << "nothing is asked while the current unit runs";

  // Without this the finished unit could be picked again before Second gets its turn.
  first->canStart = false;
  first->finish = true;
  Frames(1);
  EXPECT_FALSE(first->IsRunNow());
  EXPECT_TRUE(log.Contains("Tutorial First Finished"));
  EXPECT_EQ(first->cleanUps, 1) << "a success runs no clean-up";

  second->canStart = true;
  // Two units are polled in turn, one a frame, so Second is asked within two frames wherever the
  // turn stands.
  Frames(2);
  EXPECT_EQ(machine->CurrentTutorial(), second);
  EXPECT_EQ(second->starts, 1);
  // First had already succeeded, yet the start of Second kills it as the previous unit, which
  // raises its clean-ups from 1 to 2.
  EXPECT_EQ(first->cleanUps, 2);
  EXPECT_TRUE(log.Contains("Tutorial First Breaked in time")) << "the failure callback the success kept";
}

TEST_F(TutorialMachineTest, StartsByNameRestartingARunningUnitAndFailsAnUnknownName) {
  TutorialMachine* machine = MakeMachine();
  auto* unit = AddUnit<FakeUnit>(machine, "Hint");
  int failed = 0;
  machine->SetTutorialInstantly("Hint", {}, [&failed] { ++failed; });
  EXPECT_EQ(failed, 1) << "the units are not collected before the start-up";

  FinishStartUp();
  Frames(2);
  // The unit is known now and starts, so the failure callback is kept but not called and the count
  // stays at 1.
  machine->SetTutorialInstantly("Hint", {}, [&failed] { ++failed; });
  EXPECT_EQ(unit->starts, 1);
  // Starting the same name kills the running unit first. That calls the callback of the run before
  // and brings the count to 2; the new run has no callbacks.
  machine->SetTutorialInstantly("Hint", {}, {});
  EXPECT_EQ(unit->starts, 2);
  EXPECT_EQ(failed, 2) << "the restart killed the first run";

  eng::LogCapture log;
  // An unknown name only reports its failure. The unit that is running stays current.
  machine->SetTutorialInstantly("Nope", {}, [&failed] { ++failed; });
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Tutorial Nope not founded"));
  EXPECT_EQ(failed, 3);
  EXPECT_EQ(machine->CurrentTutorial(), unit);
}

TEST_F(TutorialMachineTest, TimeBetweenSelfCallOpensTwentySecondsAfterTheLastStart) {
  struct Case {
    double elapsed;
    bool open;
  };
  TutorialMachine* machine = MakeMachine();
  auto* unit = AddUnit<FakeUnit>(machine, "Hint");
  EXPECT_TRUE(unit->TimeBetweenSelfCall()) << "never started";
  for (const Case c : {Case{0, false}, Case{19.9, false}, Case{20.1, true}}) {
    SCOPED_TRACE(c.elapsed);
    // Started directly, without a poll. Each start sets the clock anew, so the cases do not add
    // up.
    unit->StartTutorial({}, {});
    // Game time moves by the frames: whole 0.1 s steps and the rest in one.
    const int steps = static_cast<int>(c.elapsed * 10);
    Frames(steps, 0.1);
    // The cast may cut off a fraction or lose a step to rounding. This frame makes up the rest, so
    // the full time of the case has passed either way.
    if (c.elapsed > steps * 0.1) Frames(1, c.elapsed - steps * 0.1);
    EXPECT_EQ(unit->TimeBetweenSelfCall(), c.open);
  }
}

TEST_F(TutorialMachineTest, SwitchingOffKillsTheCurrentUnit) {
  TutorialMachine* machine = MakeMachine();
  auto* unit = AddUnit<FakeUnit>(machine, "Hint");
  unit->canStart = true;
  FinishStartUp();
  // Enough frames to collect the single unit, ask it and start it.
  Frames(3);
  ASSERT_EQ(unit->starts, 1);
  TutorialMachine::SetActive(false);
  EXPECT_EQ(unit->kills, 2) << "one kill before the start, one now";
  EXPECT_FALSE(machine->IsActive());
  Frames(5);
  EXPECT_EQ(unit->starts, 1);
  // The unit can still start, so two frames after switching on the machine has picked it again.
  TutorialMachine::SetActive(true);
  Frames(2);
  EXPECT_EQ(unit->starts, 2);
}

}  // namespace
