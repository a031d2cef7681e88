#pragma once
// Work on a worker thread whose end a frame task of a host component polls once per frame; the completion
// runs on the main thread in a later frame. The worker holds only its own work: once the routine is stopped
// or its host goes away the completion never runs and nothing of the host is touched.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/task.h"

class ThreadRoutine {
 public:
  using Work = std::function<void()>;

  // A new routine started on host.
  static std::shared_ptr<ThreadRoutine> StartThreadRoutine(eng::Component* host, Work threadStart, Work onEnd);
  // The same on the shared host.
  static void StartThreadRoutineHandled(Work threadStart, Work onEnd);

  ThreadRoutine() = default;
  ThreadRoutine(const ThreadRoutine&) = delete;
  ThreadRoutine& operator=(const ThreadRoutine&) = delete;
  ~ThreadRoutine();

  void Start(eng::Component* host, Work threadStart, Work onEnd);
  void Stop();
  void StopCurrentRoutine();
  // The work has no cancellation point: a running worker runs out unobserved.
  void StopCurrentThread();
  // From the start of the worker until the completion has run.
  bool IsAlive() const { return _run && _run->alive && _timerRoutine.IsRunning(); }

 private:
  // What the worker thread shares with the main thread: the work and its end.
  struct Worker {
    Work work;
    std::atomic<bool> finished{false};
  };
  // Main-thread state of one run; the polling task keeps it.
  struct Run {
    std::shared_ptr<Worker> worker;
    Work onEnd;
    bool alive = false;
  };
  static eng::Task Poll(std::shared_ptr<Run> run);

  std::shared_ptr<Run> _run;
  eng::TaskHandle _timerRoutine;
};

// The routine offered on the host itself.
namespace ThreadRoutineExtentions {
inline std::shared_ptr<ThreadRoutine> StartThreadRoutine(eng::Component* host, ThreadRoutine::Work threadStart,
                                                         ThreadRoutine::Work onEnd) {
  return ThreadRoutine::StartThreadRoutine(host, std::move(threadStart), std::move(onEnd));
}
}  // namespace ThreadRoutineExtentions
