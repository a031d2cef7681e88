#pragma once
// The request queue: frame tasks of calls that may come in bursts wait here and run at most three at a
// time, in order of arrival, on the shared frame-task host. A hundred waiting tasks fill the queue.
#include <array>
#include <deque>
#include <optional>
#include <string>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/task.h"

class NetworkResponseQueue : public eng::Component {
 public:
  // Queues numerator. A full queue refuses it with the error line "requestQueue is oversized", drops it and
  // calls onRefused, so that the caller does not wait for ever. True when queued. While a wake-up is held
  // (eng::MainThread::WakeOnWork, the loading screen) a free slot starts it at once; otherwise the pump's
  // next check does.
  static bool AddToQueue(eng::Task numerator, Callback onRefused = {});
  // Tasks waiting for a slot.
  static size_t WaitingCount() { return _requestQueue.size(); }
  // Debug text: "No init" before the first pump, otherwise the slots, the waiting count and the totals.
  static std::string GetInfo();
  // Empties the queue and forgets the slots, the pump and the count; done at each scene load.
  static void ClearStaticFields();

  NetworkResponseQueue() { _ticks = false; }
  void Awake() override { ClearStaticFields(); }

 private:
  static constexpr size_t _maxQueueLength = 100;
  static constexpr size_t _currentUnitsLength = 3;

  static eng::Task QueueUpdate();
  static void QueueCheck();
  static eng::Task Wrapper(eng::Task numerator, size_t slot);

  static std::deque<eng::Task> _requestQueue;
  static std::optional<std::array<eng::TaskHandle, _currentUnitsLength>> _currentQueueUnits;
  static eng::TaskHandle _queueUpdate;
  static int _allRequestsCount;
};
