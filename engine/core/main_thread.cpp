#include "engine/core/main_thread.h"

#include <thread>

#include "engine/core/task.h"

namespace eng {

std::condition_variable MainThread::_posted;
std::mutex MainThread::_mutex;
std::vector<std::function<void()>> MainThread::_queue;

void MainThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(work));
  }
  _posted.notify_one();
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    batch.swap(_queue);
  }
  _drained += batch.size();
  for (auto& work : batch) {
    work();
    // Only behind the loading screen: in play a reply's continuation keeps to the frame's task phase, after
    // the pushes that came with it.
    if (_wakeHolds > 0) Scheduler::ResumeAfterHandOver();
  }
}

size_t MainThread::Pending() {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

}  // namespace eng

namespace eng {

void MainThread::WaitForWork(std::chrono::duration<double> limit) {
  std::unique_lock lock(_mutex);
  _posted.wait_for(lock, limit, [] { return !_queue.empty(); });
}

void MainThread::SleepOrWake(std::chrono::duration<double> rest) {
  if (rest <= std::chrono::duration<double>::zero()) return;
  if (wakesOnWork()) {
    // Work handed over or a task ended in the frame just run: what waits on it goes on at once.
    static uint64_t seenDrained = 0, seenFinished = 0;
    const bool progressed = _drained != seenDrained || Scheduler::FinishedCount() != seenFinished;
    seenDrained = _drained;
    seenFinished = Scheduler::FinishedCount();
    if (progressed || Scheduler::ConditionMet()) return;
    WaitForWork(rest);
  } else {
    std::this_thread::sleep_for(rest);
  }
}

}  // namespace eng
