#include "engine/core/main_thread.h"

namespace eng {

std::mutex MainThread::_mutex;
std::vector<std::function<void()>> MainThread::_queue;

void MainThread::Post(std::function<void()> work) {
  std::lock_guard lock(_mutex);
  _queue.push_back(std::move(work));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(_mutex);
    batch.swap(_queue);
  }
  for (auto& work : batch) work();
}

size_t MainThread::Pending() {
  std::lock_guard lock(_mutex);
  return _queue.size();
}

}  // namespace eng
