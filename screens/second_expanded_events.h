#pragma once
// The event log ("Events", second layer): a row per journal entry in the server's order. The rows' compact
// building records are fetched through the request queue, once per building and a few at a time; a reply
// for an earlier showing or a closed window does nothing.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "game/user_log_controller.h"

namespace eng {
class Transform;
}
class EventUnit;
class SwipeHider;

class SecondExpandedEvents : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "SecondExpandedEvents";
  static inline eng::Handle<SecondExpandedEvents> Instance;

  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;

  const std::vector<eng::Handle<EventUnit>>& Events() const { return _events; }

  // Set by the template.
  eng::Handle<SwipeHider> _swipeHider;
  eng::Template _defaultUnitGO;  // a row
  eng::Handle<eng::Transform> _unitsParent;

 private:
  void Fill(const UserLogController::LogResponse& reply);
  void Fetch(const std::string& buildId, EventUnit* row);
  void FetchNext();

  static constexpr int kFetchesAtOnce = 3;

  std::vector<eng::Handle<EventUnit>> _events;
  // The rows waiting for each building's record, of the current showing.
  std::map<std::string, std::vector<eng::Handle<EventUnit>>> _waiting;
  std::deque<std::string> _toFetch;
  int _fetching = 0;
  int _showing = 0;
};
