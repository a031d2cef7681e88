#pragma once
// Frame tasks: C++20 coroutines hosted on a component and resumed once per frame.
//
//   eng::Task Countdown() { co_await eng::WaitForSeconds(1); ... co_await OtherTask(); }
//   eng::TaskHandle h = component->StartCoroutine(Countdown());
//
// Starting runs the task up to its first wait inside the start call. A stopped task never runs another
// step; its coroutine frame is destroyed, so RAII guards in it run. Destroying or deactivating the host
// stops its tasks. A task that stops itself or its host mid-step ends at its next suspension.
// A capturing lambda used as a coroutine must outlive the task: its captures are not copied into the frame;
// prefer member functions or parameters. g++ 12 destroys a capturing lambda temporary twice when it stands
// inside a co_await expression: name the awaitable first (auto wait = WaitUntil(...); then co_await wait).
// tools/check-coawait (run by ctest) finds the pattern.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
struct Liveness;
struct TaskRecord;

class Task {
 public:
  struct promise_type {
    TaskRecord* record = nullptr;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Coroutine = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Coroutine h) : _h(h) {}
  Task(Task&& o) noexcept : _h(o._h) { o._h = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  explicit operator bool() const { return static_cast<bool>(_h); }
  Coroutine Release() {
    Coroutine h = _h;
    _h = {};
    return h;
  }

  // Awaiting a task inside another starts it on the same host; the parent resumes in the frame it ends.
  struct Awaiter;
  Awaiter operator co_await() &&;

 private:
  Coroutine _h;
};

// Refers to a started task; reads as not running once it ended or was stopped.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::weak_ptr<TaskRecord> r) : _record(std::move(r)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  std::shared_ptr<TaskRecord> Lock() const { return _record.lock(); }

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  std::weak_ptr<TaskRecord> _record;
};

enum class WaitKind { None, Frames, ScaledSeconds, UnscaledSeconds, Until, UntilHandedOver, Child };

struct TaskRecord : std::enable_shared_from_this<TaskRecord> {
  uint64_t id = 0;
  Task::Coroutine coroutine;
  Component* host = nullptr;
  WaitKind wait = WaitKind::None;
  int64_t resumeFrame = 0;  // earliest frame to resume in
  bool countsFrames = false;  // a WaitFrames wait (not a NextFrame poll)
  int waitFrames = 0;         // its count
  int steps = 0;              // resumptions so far, the one inside the start included
  size_t slot = 0;            // index in the scheduler's list
  double until = 0;
  std::function<bool()> predicate;
  uint64_t handOverPass = 0;  // the last pass after handed-over work that resumed it
  std::shared_ptr<TaskRecord> child;
  std::weak_ptr<TaskRecord> parent;
  bool running = false;
  bool stopped = false;
  bool finished = false;
  std::exception_ptr error;
};

class Scheduler {
 public:
  static TaskHandle Start(Component* host, Task task);
  static void Stop(const TaskHandle& handle);
  static void StopAll(Component* host);
  // Starts again, on host, a task of host that has not resumed since it started and whose first step did
  // nothing but begin a WaitFrames wait: the same as stopping it and starting the same coroutine anew (it
  // goes last in start order and counts its frames from now, with a new id), but the coroutine is kept and
  // handles to it go on referring to it. The caller vouches for that first step; false, with nothing done,
  // when the task is in any other state (the caller then stops it and starts a new one).
  static bool Restart(Component* host, const TaskHandle& handle);
  // Frame phase: resumes every task whose wait is over, in start order.
  static void ResumeAll();
  static size_t RunningCount();
  // A task resumes in the next frame whatever happens: its condition already holds, or it counts frames
  // (WaitFrames).
  static bool ConditionMet();
  // After a piece of handed-over work (MainThread::Drain): resumes, in start order, every WaitUntilHandedOver
  // task whose condition now holds, until none does; a task resumes at most once a pass.
  static void ResumeAfterHandOver();
  // Tasks that have run to their end so far.
  static uint64_t FinishedCount() { return _finished; }

 private:
  friend struct Task::Awaiter;
  friend struct TaskHandle::Awaiter;
  static std::shared_ptr<TaskRecord> Begin(Component* host, Task::Coroutine coroutine);
  static void Step(const std::shared_ptr<TaskRecord>& record);
  static void Stop(TaskRecord* record);
  static void EndFrame(TaskRecord* record);
  static void DetachFromHost(TaskRecord* record);
  static bool Ready(const TaskRecord& record);
  static void Await(TaskRecord* parent, const std::shared_ptr<TaskRecord>& child);
  static inline uint64_t _finished = 0;
};

// Waits. Each is used as `co_await eng::NextFrame();` inside a Task.
struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
  void await_suspend(Task::Coroutine h) const;
};
struct WaitFrames : WaitBase {
  int frames;
  explicit WaitFrames(int n) : frames(n) {}
  void await_suspend(Task::Coroutine h) const;
};
// Scaled time; zero or less resumes next frame.
struct WaitForSeconds : WaitBase {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Task::Coroutine h) const;
};
struct WaitForSecondsRealtime : WaitBase {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Task::Coroutine h) const;
};
// Checked once per frame from the next frame on.
struct WaitUntil : WaitBase {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Task::Coroutine h);
};
// Like WaitUntil, and while a wake-up is held (MainThread::WakeOnWork, the loading screen) also checked after
// each piece of work handed to the main thread: a task waiting on a reply goes on as the reply is handed
// over, in that frame's MainThread::Drain, and so does a task that waits on one that goes on there.
struct WaitUntilHandedOver : WaitUntil {
  using WaitUntil::WaitUntil;
  void await_suspend(Task::Coroutine h);
};
struct WaitWhile : WaitUntil {
  explicit WaitWhile(std::function<bool()> p) : WaitUntil([p = std::move(p)] { return !p(); }) {}
};

struct Task::Awaiter {
  Task task;
  std::shared_ptr<TaskRecord> child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Task::Coroutine parent);
  void await_resume() const noexcept {}
};

struct TaskHandle::Awaiter {
  std::shared_ptr<TaskRecord> child;
  bool await_ready() const noexcept { return !child || child->finished || child->stopped; }
  void await_suspend(Task::Coroutine parent);
  void await_resume() const noexcept {}
};

}  // namespace eng
