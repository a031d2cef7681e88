#pragma once
// Hand-over of work from worker threads to the main thread: callbacks posted from any thread run on the
// main thread at the start of the next frame, in the order they were posted.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThread {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted so far (the frame loop calls it first in every frame).
  static void Drain();
  static size_t Pending();

 private:
  static std::mutex _mutex;
  static std::vector<std::function<void()>> _queue;
};

}  // namespace eng
