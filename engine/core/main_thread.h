#pragma once
// Hand-over of work from worker threads to the main thread: callbacks posted from any thread run on the
// main thread at the start of the next frame, in the order they were posted.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far (the frame loop calls it first in every frame); while a wake-up is held,
  // after each piece, the tasks it let go on (Scheduler::ResumeAfterHandOver).
  static void Drain();
  static size_t Pending();
  // Waits until work is posted or limit has passed; returns at once when work is waiting.
  static void WaitForWork(std::chrono::duration<double> limit);

  // While a wake-up is held, the frame loops skip a frame's sleep after a frame that ran handed-over work
  // or ended a task, or when a task's condition already holds or it counts frames (WaitFrames), and end
  // the sleep early when work is posted (the loading screen turns each completion into a frame at once).
  // Holds nest.
  class WakeOnWork {
   public:
    WakeOnWork() { ++_wakeHolds; }
    ~WakeOnWork() { --_wakeHolds; }
    WakeOnWork(const WakeOnWork&) = delete;
    WakeOnWork& operator=(const WakeOnWork&) = delete;
  };
  static bool wakesOnWork() { return _wakeHolds > 0; }
  // Sleeps out the rest of a frame's budget, or waits for work while a wake-up is held.
  static void SleepOrWake(std::chrono::duration<double> rest);

 private:
  static inline int _wakeHolds = 0;
  static inline uint64_t _drained = 0;  // main thread only
  static std::condition_variable _posted;
  static std::mutex _mutex;
  static std::vector<std::function<void()>> _queue;
};

}  // namespace eng
