/*
 * Keeps a list of coroutine tasks in start order and moves them along from frame to frame.
 * Starting one makes a record, lists it with the scheduler and with its host, and runs it at once
 * through Step; what it awaits then writes the kind of wait into that record. ResumeAll polls the
 * records and steps those whose wait is over, while a task waiting on another is stepped when that
 * one finishes. Ended records stay listed until ResumeAll compacts the list after its walk. The
 * state is global and has no lock, so the calls belong on one thread.
 */
#include "engine/core/task.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace eng {
namespace {
std::vector<std::shared_ptr<TaskRecord>> g_records;  // start order
uint64_t g_nextId = 1;
bool g_needsCompaction = false;
bool g_handOverWaits = false;  // a WaitUntilHandedOver may be pending
uint64_t g_handOverPass = 0;

TaskRecord* RecordOf(Task::Coroutine h) { return h.promise().record; }

// At least one frame passes: in frame 10, a count of 3 resumes in frame 13, and 0 or -5 in frame
// 11. countsFrames is cleared here, so WaitFrames and Restart set it after this call.
void WaitForFrame(TaskRecord* r, WaitKind kind, int64_t frames) {
  r->wait = kind;
  r->countsFrames = false;
  r->resumeFrame = Time::frameCount() + std::max<int64_t>(frames, 1);
}
}  // namespace

// Parked in the record, because Step reports it once resume() has returned.
void Task::promise_type::unhandled_exception() { record->error = std::current_exception(); }

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

// A Task owns its coroutine until Release gives it up; one dropped before that is destroyed here
// without having run.
Task::~Task() {
  if (_h) _h.destroy();
}

Task::Awaiter Task::operator co_await() && { return Awaiter{std::move(*this), nullptr}; }

bool TaskHandle::IsRunning() const {
  auto r = _record.lock();
  return r && !r->finished && !r->stopped;
}

TaskHandle::Awaiter TaskHandle::operator co_await() const { return Awaiter{_record.lock()}; }

void NextFrame::await_suspend(Task::Coroutine h) const { WaitForFrame(RecordOf(h), WaitKind::Frames, 1); }

void WaitFrames::await_suspend(Task::Coroutine h) const {
  TaskRecord* r = RecordOf(h);
  WaitForFrame(r, WaitKind::Frames, frames);
  r->countsFrames = true;
  r->waitFrames = frames;
}

void WaitForSeconds::await_suspend(Task::Coroutine h) const {
  TaskRecord* r = RecordOf(h);
  WaitForFrame(r, WaitKind::ScaledSeconds, 1);
  r->until = Time::timeAsDouble() + std::max(0.0f, seconds);
}

void WaitForSecondsRealtime::await_suspend(Task::Coroutine h) const {
  TaskRecord* r = RecordOf(h);
  WaitForFrame(r, WaitKind::UnscaledSeconds, 1);
  r->until = Time::unscaledTimeAsDouble() + std::max(0.0f, seconds);
}

void WaitUntil::await_suspend(Task::Coroutine h) {
  TaskRecord* r = RecordOf(h);
  WaitForFrame(r, WaitKind::Until, 1);
  r->predicate = std::move(predicate);
}

void WaitUntilHandedOver::await_suspend(Task::Coroutine h) {
  WaitUntil::await_suspend(h);
  RecordOf(h)->wait = WaitKind::UntilHandedOver;
  g_handOverWaits = true;
}

// Runs the child's first step inside the parent's own step. Returning false lets the parent go
// straight on, as when the child was refused or ended at once. If the parent was stopped
// meanwhile, true keeps it suspended, so that the Step it runs in can destroy its frame.
bool Task::Awaiter::await_suspend(Task::Coroutine parent) {
  TaskRecord* p = RecordOf(parent);
  child = Scheduler::Begin(p->host, task.Release());
  if (!child) return false;
  Scheduler::Step(child);
  if (child->finished || child->stopped || p->stopped) return p->stopped;
  Scheduler::Await(p, child);
  return true;
}

void TaskHandle::Awaiter::await_suspend(Task::Coroutine parent) { Scheduler::Await(RecordOf(parent), child); }

void Scheduler::Await(TaskRecord* parent, const std::shared_ptr<TaskRecord>& child) {
  // A record has room for one waiting parent, so the earlier one is put on a one-frame wait; left
  // on Child, it would have nothing to wake it.
  if (auto previous = child->parent.lock(); previous && previous.get() != parent) {
    Log::Warning("A frame task is awaited by a second task; the first stops waiting.");
    previous->child.reset();
    WaitForFrame(previous.get(), WaitKind::Frames, 1);
  }
  parent->wait = WaitKind::Child;
  parent->child = child;
  // The link upwards is weak because the parent holds the child strongly; two strong links would
  // keep both records alive.
  child->parent = parent->weak_from_this();
}


// Takes ownership of the coroutine even when it refuses the start, in which case it destroys it.
// The returned record has not run yet; the callers follow with Step.
std::shared_ptr<TaskRecord> Scheduler::Begin(Component* host, Task::Coroutine coroutine) {
  if (!coroutine) return nullptr;
  if (!Alive(host) || !host->gameObject()->activeInHierarchy()) {
    Log::Error(std::string("Coroutine couldn't be started because the game object '") +
               (Alive(host) ? host->name() : std::string("<destroyed>")) + "' is inactive!");
    coroutine.destroy();
    return nullptr;
  }
  auto record = std::make_shared<TaskRecord>();
  record->id = g_nextId++;
  record->coroutine = coroutine;
  record->host = host;
  coroutine.promise().record = record.get();
  record->slot = g_records.size();
  g_records.push_back(record);
  if (!host->_tasks) host->_tasks = std::make_unique<std::vector<TaskRecord*>>();
  host->_tasks->push_back(record.get());
  return record;
}

TaskHandle Scheduler::Start(Component* host, Task task) {
  auto record = Begin(host, task.Release());
  if (!record) return {};
  Step(record);
  return TaskHandle(record);
}

void Scheduler::Step(const std::shared_ptr<TaskRecord>& keep) {
  TaskRecord* r = keep.get();
  r->running = true;
  ++r->steps;
  // Cleared before the resume, because the next co_await fills in the new wait while resume() is
  // still running.
  r->wait = WaitKind::None;
  r->predicate = nullptr;
  r->coroutine.resume();
  r->running = false;
  // A failed task ends as stopped, not finished: it stays out of FinishedCount, and a parent
  // waiting on it goes on in the next frame.
  if (r->error) {
    try {
      std::rethrow_exception(r->error);
    } catch (const std::exception& e) {
      Log::Error(std::string("Frame task failed: ") + e.what());
    } catch (...) {
      Log::Error("Frame task failed with an unknown exception");
    }
    r->error = nullptr;
    Stop(r);
    return;
  }
  if (r->stopped) {
    EndFrame(r);
    return;
  }
  if (r->coroutine.done()) {
    r->finished = true;
    ++_finished;
    // The frame goes before the parent is stepped, so the destructors of the task's locals have
    // run by the time the parent continues.
    EndFrame(r);
    DetachFromHost(r);
    if (auto p = r->parent.lock()) {
      r->parent.reset();
      if (p->child.get() == r) {
        // Emptied before the parent runs, since that step may await another task and store it in
        // p->child.
        auto self = std::move(p->child);
        if (!p->running && !p->stopped && p->wait == WaitKind::Child) Step(p);
      }
    }
  }
}

void Scheduler::EndFrame(TaskRecord* r) {
  g_needsCompaction = true;
  if (!r->coroutine) return;
  Task::Coroutine h = r->coroutine;
  // The handle is cleared first, so a call that comes back here from a destructor in the frame
  // finds nothing to destroy twice.
  r->coroutine = {};
  h.destroy();
}

void Scheduler::DetachFromHost(TaskRecord* r) {
  if (!r->host) return;
  auto& list = *r->host->_tasks;
  if (auto it = std::find(list.begin(), list.end(), r); it != list.end()) list.erase(it);
  r->host = nullptr;
}

void Scheduler::Stop(const TaskHandle& handle) {
  if (auto r = handle.Lock()) Stop(r.get());
}

// Also stops the child this task waits on, while a parent waiting on this task goes on next frame.
// When called from within the task's own step, the frame is left for Step to destroy, since code
// is still executing in it.
void Scheduler::Stop(TaskRecord* r) {
  if (r->finished || r->stopped) return;
  r->stopped = true;
  DetachFromHost(r);
  if (auto child = std::move(r->child)) {
    child->parent.reset();
    Stop(child.get());
  }
  if (auto p = r->parent.lock()) {
    r->parent.reset();
    if (p->child.get() == r) {
      p->child.reset();
      if (!p->stopped) WaitForFrame(p.get(), WaitKind::Frames, 1);
    }
  }
  if (!r->running) EndFrame(r);
}

bool Scheduler::Restart(Component* host, const TaskHandle& handle) {
  std::shared_ptr<TaskRecord> r = handle.Lock();
  if (!r || r->host != host || r->steps != 1 || r->running || r->finished || r->stopped || r->error ||
      r->wait != WaitKind::Frames || !r->countsFrames || r->child || !r->parent.expired() || !r->coroutine)
    return false;
  if (!Alive(host) || !host->gameObject()->activeInHierarchy()) return false;
  // Stopping frees the slot in start order and the place among the host's tasks; starting takes the last.
  TaskRecord* record = r.get();
  // Emptied rather than erased, so the other records keep their slots and a ResumeAll walk in
  // progress is not shifted.
  g_records[record->slot] = nullptr;
  g_needsCompaction = true;
  record->id = g_nextId++;
  record->slot = g_records.size();
  g_records.push_back(std::move(r));
  auto& tasks = *host->_tasks;
  tasks.erase(std::find(tasks.begin(), tasks.end(), record));
  tasks.push_back(record);
  // Counts from the current frame: WaitFrames(5) begun in frame 100 and restarted in frame 103
  // resumes in 108, not 105.
  WaitForFrame(record, WaitKind::Frames, record->waitFrames);
  record->countsFrames = true;
  return true;
}

// Takes the last entry anew each time instead of iterating, as one Stop can remove several
// entries, a child along with its parent.
void Scheduler::StopAll(Component* host) {
  if (!host->_tasks) return;
  while (!host->_tasks->empty()) Stop(host->_tasks->back());
}

// A task waiting on a child falls to the default: the child's end steps it, not polling.
bool Scheduler::Ready(const TaskRecord& r) {
  if (Time::frameCount() < r.resumeFrame) return false;
  switch (r.wait) {
    case WaitKind::Frames: return true;
    // The tolerance absorbs rounding in the summed clock: ten deltas of 0.1 add up to slightly
    // under 1.0 and still end a one-second wait.
    case WaitKind::ScaledSeconds: return Time::timeAsDouble() + 1e-6 >= r.until;
    case WaitKind::UnscaledSeconds: return Time::unscaledTimeAsDouble() + 1e-6 >= r.until;
    case WaitKind::Until:
    case WaitKind::UntilHandedOver: return r.predicate && r.predicate();
    default: return false;
  }
}

// Ignores resumeFrame, so a task can go on in the very frame it began to wait. The list is swept
// again after any resumption, because a step may make another task's condition true; the pass
// number keeps a task from resuming twice.
void Scheduler::ResumeAfterHandOver() {
  if (!g_handOverWaits) return;
  const uint64_t pass = ++g_handOverPass;
  for (bool resumed = true; resumed;) {
    resumed = false;
    bool waiting = false;
    for (size_t i = 0; i < g_records.size(); ++i) {
      if (!g_records[i]) continue;
      TaskRecord& r = *g_records[i];
      if (r.finished || r.stopped || r.running || r.wait != WaitKind::UntilHandedOver) continue;
      if (r.handOverPass == pass || !r.predicate || !r.predicate()) {
        waiting = true;
        continue;
      }
      r.handOverPass = pass;
      std::shared_ptr<TaskRecord> keep = g_records[i];  // Step may grow the list
      Step(keep);
      resumed = true;
    }
    // Taken from a sweep that resumed nothing, as a step in an earlier sweep may have begun new
    // waits behind the index.
    if (!resumed) g_handOverWaits = waiting;
  }
}

void Scheduler::ResumeAll() {
  // The count is fixed up front: tasks started or restarted during the walk land beyond it and are
  // left for a later frame.
  size_t n = g_records.size();
  for (size_t i = 0; i < n; ++i) {
    if (!g_records[i]) continue;  // started again later in the list
    const TaskRecord& r = *g_records[i];
    if (r.finished || r.stopped || r.running || !Ready(r)) continue;
    std::shared_ptr<TaskRecord> keep = g_records[i];  // Step may grow the list
    Step(keep);
  }
  if (g_needsCompaction) {
    std::erase_if(g_records, [](const std::shared_ptr<TaskRecord>& r) { return !r || r->finished || r->stopped; });
    for (size_t i = 0; i < g_records.size(); ++i) g_records[i]->slot = i;
    g_needsCompaction = false;
  }
}

// Calls predicates without resuming their tasks, so a predicate may run more often than once a
// frame. Timed waits and NextFrame don't count as met.
bool Scheduler::ConditionMet() {
  return std::any_of(g_records.begin(), g_records.end(), [](const std::shared_ptr<TaskRecord>& r) {
    if (!r || r->finished || r->stopped || r->running) return false;
    if (r->wait == WaitKind::Frames) return r->countsFrames;
    return (r->wait == WaitKind::Until || r->wait == WaitKind::UntilHandedOver) && r->predicate && r->predicate();
  });
}

size_t Scheduler::RunningCount() {
  return static_cast<size_t>(std::count_if(g_records.begin(), g_records.end(),
                                           [](const auto& r) { return r && !r->finished && !r->stopped; }));
}

}  // namespace eng
