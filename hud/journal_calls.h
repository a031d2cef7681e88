#pragma once
// The player's event journal and the region's rating board, which the main HUD asks for. Each call not
// overridden is a stand-in (HudStandIns) that logs once and calls no callback.
#include <functional>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/installable.h"

class JournalCalls : public eng::Installable<JournalCalls> {
 public:
  // Logins of the region's rating board, best first.
  using BoardUsers = std::vector<std::string>;

  virtual ~JournalCalls() = default;

  // The player's event journal; both callbacks may be empty.
  virtual void RequestJournal(Callback onSuccess, Callback onFailure);
  // The region's rating board.
  virtual void RequestLeaderboard(std::function<void(const BoardUsers&)> onSuccess, Callback onFailure);
};
