/*
 * Each start creates a new Run, shared by the routine and its polling task, and in it a Worker
 * shared with a detached thread. Stopping therefore only drops references on the main thread,
 * while the thread keeps its Worker alive until the work returns.
 */
#include "admin/thread_routine.h"

#include <thread>

#include "admin/thread_routine_handle.h"

std::shared_ptr<ThreadRoutine> ThreadRoutine::StartThreadRoutine(eng::Component* host, Work threadStart, Work onEnd) {
  auto routine = std::make_shared<ThreadRoutine>();
  routine->Start(host, std::move(threadStart), std::move(onEnd));
  return routine;
}

void ThreadRoutine::StartThreadRoutineHandled(Work threadStart, Work onEnd) {
  // The polling task keeps the run going; the routine object itself is not needed afterwards.
  ThreadRoutine routine;
  routine.Start(ThreadRoutineHandle::GetHande(), std::move(threadStart), std::move(onEnd));
  // Only the references are dropped. Calling Stop here would end the polling task and the
  // completion would never run.
  routine._run.reset();
  routine._timerRoutine = {};
}

ThreadRoutine::~ThreadRoutine() = default;

void ThreadRoutine::Start(eng::Component* host, Work threadStart, Work onEnd) {
  StopCurrentRoutine();
  StopCurrentThread();
  // With no host an earlier run is still stopped, but neither callback of the new one runs.
  if (!host) return;
  _run = std::make_shared<Run>();
  _run->worker = std::make_shared<Worker>();
  _run->worker->work = std::move(threadStart);
  _run->onEnd = std::move(onEnd);
  _timerRoutine = host->StartCoroutine(Poll(_run));
}

eng::Task ThreadRoutine::Poll(std::shared_ptr<Run> run) {
  run->alive = true;
  std::thread([worker = run->worker] {
    if (worker->work) worker->work();
    // The release store pairs with the acquire load in the loop, so onEnd sees everything the work
    // wrote.
    worker->finished.store(true, std::memory_order_release);
  }).detach();
  do {
    co_await eng::NextFrame();
  } while (!run->worker->finished.load(std::memory_order_acquire));
  if (run->onEnd) run->onEnd();
  run->alive = false;
}

void ThreadRoutine::Stop() {
  StopCurrentRoutine();
  StopCurrentThread();
}

void ThreadRoutine::StopCurrentRoutine() {
  if (_timerRoutine.IsRunning()) eng::Scheduler::Stop(_timerRoutine);
  _timerRoutine = {};
}

void ThreadRoutine::StopCurrentThread() {
  if (_run) _run->alive = false;
  _run.reset();
}
