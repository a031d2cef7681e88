/*
 * Loads the log when the window is shown, spawns a row per entry and completes those rows with
 * building records that arrive later. Fill passes a row's building id to Fetch, which groups rows
 * by building, and FetchNext keeps the number of open requests within kFetchesAtOnce. Callbacks
 * carry the showing number they were started under, which must match _showing.
 */
#include "screens/second_expanded_events.h"

#include "core/net/web_controller.h"
#include "core/ui/swipe_hider.h"
#include "screens/event_unit.h"
#include "screens/spawned_rows.h"

void SecondExpandedEvents::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  if (_swipeHider) {
    _swipeHider->OnPressed.RemoveAll();
    _swipeHider->OnPressed.Add([this] { Hide(); });
  }
  spawned_rows::DestroyAll(_events);
  _waiting.clear();
  _toFetch.clear();
  // Zeroing is sound because replies of an earlier showing return before they decrement the count.
  _fetching = 0;
  const int showing = ++_showing;
  eng::Handle<SecondExpandedEvents> self(this);
  UserLogController::GetLog(
      [self, showing](const UserLogController::LogResponse& reply) {
        if (self && self->_showing == showing) self->Fill(reply);
      },
      {});
}

void SecondExpandedEvents::Hide(Callback onDone) {
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void SecondExpandedEvents::Fill(const UserLogController::LogResponse& reply) {
  for (const auto& entry : reply.data.logs) {
    auto* row = spawned_rows::Spawn<EventUnit>(_defaultUnitGO, _unitsParent);
    if (!row) return;
    _events.emplace_back(row);
    if (std::optional<std::string> buildId = row->Init(entry)) Fetch(*buildId, row);
  }
}

// For entries of buildings A, B, A, the second A just joins A's waiting list, so two requests
// serve three rows.
void SecondExpandedEvents::Fetch(const std::string& buildId, EventUnit* row) {
  auto& rows = _waiting[buildId];
  rows.emplace_back(row);
  if (rows.size() > 1) return;  // asked already
  _toFetch.push_back(buildId);
  FetchNext();
}

// With five new buildings and no reply yet, three requests start and two ids wait; each reply then
// starts one more.
void SecondExpandedEvents::FetchNext() {
  if (_fetching >= kFetchesAtOnce || _toFetch.empty()) return;
  const std::string buildId = _toFetch.front();
  _toFetch.pop_front();
  ++_fetching;
  eng::Handle<SecondExpandedEvents> self(this);
  const int showing = _showing;
  WebController::GetBuildInfo(buildId, [self, showing, buildId](const BuildMiniInfo* info) {
    if (!self || self->_showing != showing) return;
    // The slot is freed before the null check, so a missing record does not hold up the queue.
    --self->_fetching;
    if (info)
      for (const auto& row : self->_waiting[buildId])
        if (row) row->OnBuildInfo(*info);
    self->FetchNext();
  });
}
