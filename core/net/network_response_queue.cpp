#include "core/net/network_response_queue.h"

#include "core/util/coroutine_holder.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/text/number_format.h"

std::deque<eng::Task> NetworkResponseQueue::_requestQueue;
std::optional<std::array<eng::TaskHandle, NetworkResponseQueue::_currentUnitsLength>>
    NetworkResponseQueue::_currentQueueUnits;
eng::TaskHandle NetworkResponseQueue::_queueUpdate;
int NetworkResponseQueue::_allRequestsCount = 0;

bool NetworkResponseQueue::AddToQueue(eng::Task numerator, Callback onRefused) {
  if (_requestQueue.size() > _maxQueueLength - 1) {
    eng::Log::Error("requestQueue is oversized");
    numerator = {};
    Call(onRefused);
    return false;
  }
  _requestQueue.push_back(std::move(numerator));
  // The pump also restarts when its host went with a scene that had no queue component to clear it.
  if (!_queueUpdate)
    _queueUpdate = CoroutineHolder::Holder()->StartCoroutine(QueueUpdate());
  else if (eng::MainThread::wakesOnWork())
    QueueCheck();  // behind the loading screen a free slot starts its request now, not at the next frame's check
  return true;
}

std::string NetworkResponseQueue::GetInfo() {
  if (!_currentQueueUnits) return "No init";
  int occupied = 0;
  for (const auto& unit : *_currentQueueUnits)
    if (unit) ++occupied;
  double minutes = eng::Time::unscaledTimeAsDouble() / 60.0;
  double perMinute = minutes > 0 ? _allRequestsCount / minutes : 0.0;
  return "Current requests:" + std::to_string(occupied) + "\n" +
         "Requests in queue:" + std::to_string(_requestQueue.size()) + "\n" +
         "Total send:" + std::to_string(_allRequestsCount) + "\n" +
         "Avg per minute:" + eng::NumberFormat::Format(perMinute, "000.00") + "\n";
}

void NetworkResponseQueue::ClearStaticFields() {
  _requestQueue.clear();
  _currentQueueUnits.reset();
  _queueUpdate = {};
  _allRequestsCount = 0;
}

eng::Task NetworkResponseQueue::QueueUpdate() {
  for (;;) {
    QueueCheck();
    co_await eng::NextFrame();
  }
}

void NetworkResponseQueue::QueueCheck() {
  if (!_currentQueueUnits) _currentQueueUnits.emplace();
  for (size_t slot = 0; slot < _currentUnitsLength; ++slot) {
    if ((*_currentQueueUnits)[slot] || _requestQueue.empty()) continue;
    eng::Task numerator = std::move(_requestQueue.front());
    _requestQueue.pop_front();
    ++_allRequestsCount;
    // The wrapper may end inside this call (a task without waits); the slot then stays free.
    eng::TaskHandle wrapper = CoroutineHolder::Holder()->StartCoroutine(Wrapper(std::move(numerator), slot));
    if (wrapper) (*_currentQueueUnits)[slot] = wrapper;
  }
}

eng::Task NetworkResponseQueue::Wrapper(eng::Task numerator, size_t slot) {
  co_await std::move(numerator);
  if (_currentQueueUnits) (*_currentQueueUnits)[slot] = {};
}
