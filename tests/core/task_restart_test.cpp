// Scheduler::Restart against stopping a task and starting a new one: every scenario runs once each way and
// both must note the same things in the same frames and order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/engine_fixture.h"

namespace eng::testing {
namespace {

using Log = std::vector<std::string>;

std::string At(const std::string& what) { return what + " in frame " + std::to_string(Time::frameCount()); }

// Shaped like the city's village hiders: Poke() starts its check again, and the check only waits two
// frames before it looks.
class Checker : public Component {
 public:
  Log* log = nullptr;
  bool useRestart = false;
  int* restarts = nullptr;
  std::function<void()> onCheck;
  TaskHandle handle;

  // With useRestart set, a refused Restart still falls through to stop and start, as on the first
  // call, when the handle is empty. On an inactive or disabled component nothing happens and the
  // handle stays as it was.
  void Poke() {
    if (!isActiveAndEnabled()) return;
    if (useRestart && Scheduler::Restart(this, handle)) {
      ++*restarts;
      return;
    }
    StopCoroutine(handle);
    handle = StartCoroutine(Check());
  }

 private:
  Task Check() {
    co_await WaitFrames(2);
    log->push_back(At(name() + " checks"));
    // Cleared before onCheck because the handle still names the running task: a Poke from onCheck
    // would otherwise try to restart or stop the check that is calling it. With an empty handle it
    // starts a new one.
    handle = {};
    if (onCheck) onCheck();
  }
};

class Host : public Component {};

Task NoteAfter(Log& log, std::string text, int frames) {
  co_await WaitFrames(frames);
  log.push_back(At(text));
}

Task DoAfter(std::function<void()> action, int frames) {
  co_await WaitFrames(frames);
  action();
}

// The handle is a copy, so it keeps naming the check that was waiting when this began. In the
// stopping run the next Poke ends that check, and the restarting run must log the wake-up in the
// same frame and place.
Task AwaitCheck(Log& log, TaskHandle check) {
  co_await check;
  log.push_back(At("the waiter wakes"));
}

struct Scene {
  Log log;
  Checker* a = nullptr;
  Checker* b = nullptr;
  Host* other = nullptr;
  // Read when the scene is built, so the log holds only what finished since then and two runs can
  // be compared whatever the count stood at.
  uint64_t finishedBefore = Scheduler::FinishedCount();

  // Helper tasks run on the third object, so switching off or destroying A or B does not end them.
  void Note(const std::string& text, int frames) { other->StartCoroutine(NoteAfter(log, text, frames)); }
  void After(int frames, std::function<void()> action) { other->StartCoroutine(DoAfter(std::move(action), frames)); }
  // The counts go into the log after each frame, so a restart must change the running and finished
  // numbers just as a stop and a start do.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Engine::Frame(1.0 / 60);
      log.push_back(At("end: " + std::to_string(Scheduler::RunningCount()) + " running, " +
                       std::to_string(Scheduler::FinishedCount() - finishedBefore) + " finished"));
    }
  }
};

struct RestartCase {
  const char* name;
  std::function<void(Scene&)> script;
  bool restartsSome;  // the scenario must take the kept-coroutine path at least once
};

const RestartCase kCases[] = {
    {"several placements in one frame with a task started between them",
     [](Scene& s) {
       s.a->Poke();
       s.Note("started between", 2);
       s.a->Poke();
       s.b->Poke();
       // Puts A behind B in start order. All four tasks are due in frame 2 and must log as
       // "started between", B, A, "started after".
       s.a->Poke();
       s.Note("started after", 2);
       s.Run(4);
     },
     true},
    {"placements in the following frames, before and after the check ran",
     [](Scene& s) {
       s.a->Poke();
       s.Run(1);
       s.Note("one frame", 1);
       s.a->Poke();
       s.Run(2);
       s.a->Poke();
       s.Note("two frames", 2);
       s.Run(1);
       s.Run(3);
       s.a->Poke();
       s.Run(3);
     },
     true},
    {"placements from tasks mid-frame, before and after the check in start order",
     [](Scene& s) {
       s.After(2, [&s] { s.a->Poke(); });  // runs before the check in the frame it is due
       s.a->Poke();
       s.After(2, [&s] { s.b->Poke(); });
       s.After(1, [&s] { s.a->Poke(); });
       s.b->Poke();
       s.After(2, [&s] { s.b->Poke(); });  // the check of b has run by then
       s.Run(6);
     },
     true},
    {"deactivated between the placement and the check, then active and placed again",
     [](Scene& s) {
       s.a->Poke();
       s.b->Poke();
       s.Run(1);
       s.a->Poke();
       s.a->gameObject()->SetActive(false);
       s.a->Poke();
       s.Run(1);
       s.a->gameObject()->SetActive(true);
       // Switching off ended the check before it could clear the handle, so Restart is given an
       // ended task and has to refuse. A new check starts in frame 2 and is due in frame 4.
       s.a->Poke();
       s.b->Poke();
       s.Run(4);
     },
     true},
    {"disabled between the placement and the check",
     [](Scene& s) {
       s.a->Poke();
       s.a->SetEnabled(false);
       s.a->Poke();
       s.b->Poke();
       s.Run(1);
       s.a->SetEnabled(true);
       // The only Poke here that can take the restart path, as the earlier ones either found an
       // empty handle or a disabled component. The case therefore needs the check to survive being
       // disabled.
       s.a->Poke();
       s.Run(4);
     },
     true},
    {"destroyed between the placement and the check",
     [](Scene& s) {
       s.a->Poke();
       s.b->Poke();
       s.a->Poke();
       Destroy(s.a->gameObject());
       s.b->Poke();
       s.Run(4);
     },
     true},
    {"a check that places again, itself and the other",
     [](Scene& s) {
       // In frame 2 A checks first and moves B's check, due in that same frame, to frame 4. There
       // B starts itself and then A for frame 6, where B runs first again and moves A to frame 8,
       // past the end of the run.
       s.a->onCheck = [&s] { s.b->Poke(); };
       s.b->onCheck = [&s] {
         s.b->Poke();
         s.a->Poke();
       };
       s.a->Poke();
       s.b->Poke();
       s.Run(7);
     },
     true},
    {"a task that awaits the check",
     [](Scene& s) {
       s.a->Poke();
       s.other->StartCoroutine(AwaitCheck(s.log, s.a->handle));
       s.a->Poke();
       s.a->Poke();
       s.Run(4);
     },
     true},
};

class TaskRestartTest : public EngineTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // Components and waiting tasks keep pointers into the local scene, so no frame may run after the
  // return while they are alive. The next Play resets the engine before it does anything else.
  Log Play(bool useRestart, int& restarts) {
    Engine::ResetForTests();
    restarts = 0;
    Scene scene;
    scene.a = GameObject::Create("A")->AddComponent<Checker>();
    scene.b = GameObject::Create("B")->AddComponent<Checker>();
    scene.other = GameObject::Create("Other")->AddComponent<Host>();
    for (Checker* c : {scene.a, scene.b}) {
      c->log = &scene.log;
      c->useRestart = useRestart;
      c->restarts = &restarts;
    }
    GetParam().script(scene);
    return scene.log;
  }
};

TEST_P(TaskRestartTest, StartingAgainNotesWhatStoppingAndStartingANewTaskNotes) {
  int oldRestarts = 0, restarts = 0;
  const Log old = Play(false, oldRestarts);
  const Log kept = Play(true, restarts);
  EXPECT_EQ(kept, old);
  EXPECT_EQ(oldRestarts, 0);
  // Equal logs alone would also come from a Restart that always refuses, since Poke then stops and
  // starts in both runs.
  if (GetParam().restartsSome) {
    EXPECT_GT(restarts, 0);
  }
  EXPECT_FALSE(old.empty());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, TaskRestartTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RestartCase>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST(TaskRestartRefusalTest, OnlyATaskStillInItsFirstFrameWaitIsKept) {
  Engine::ResetForTests();
  auto* host = GameObject::Create("Host")->AddComponent<Host>();
  auto* stranger = GameObject::Create("Stranger")->AddComponent<Host>();
  Log log;
  auto poll = [](Log& out) -> Task {
    co_await NextFrame();
    out.push_back("polled");
  };
  auto twoWaits = [](Log& out) -> Task {
    co_await WaitFrames(1);
    co_await WaitFrames(1);
    out.push_back("waited");
  };
  TaskHandle frames = host->StartCoroutine(NoteAfter(log, "noted", 2));
  TaskHandle next = host->StartCoroutine(poll(log));
  TaskHandle second = host->StartCoroutine(twoWaits(log));
  EXPECT_FALSE(Scheduler::Restart(host, next));      // a poll, not a counted wait
  EXPECT_FALSE(Scheduler::Restart(stranger, frames));  // not its task
  EXPECT_FALSE(Scheduler::Restart(host, TaskHandle{}));
  Engine::Frame(1.0 / 60);
  EXPECT_FALSE(Scheduler::Restart(host, second));  // it resumed once already
  // One of the two frames has passed, and the restart counts both again from frame 1, so the note
  // comes in frame 3 instead of 2.
  EXPECT_TRUE(Scheduler::Restart(host, frames));
  Engine::Frame(1.0 / 60);
  Engine::Frame(1.0 / 60);
  EXPECT_EQ(log, (Log{"polled", "waited", "noted in frame 3"}));
  EXPECT_FALSE(Scheduler::Restart(host, frames));  // ended
  Engine::ResetForTests();
}

}  // namespace
}  // namespace eng::testing
