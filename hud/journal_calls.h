#pragma once
// The player's event journal and the region's rating board, which the main HUD asks for. Each call not
// overridden is a stand-in (HudStandIns) that logs once and calls no callback.
#include <functional>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/installable.h"

class AbstractWindow;

class JournalCalls : public eng::Installable<JournalCalls> {
 public:
  // Logins of the region's rating board, best first.
  using BoardUsers = std::vector<std::string>;

  virtual ~JournalCalls() = default;

  // The player's event journal; both callbacks may be empty.
  virtual void RequestJournal(Callback onSuccess, Callback onFailure);
  // The region's rating board.
  virtual void RequestLeaderboard(std::function<void(const BoardUsers&)> onSuccess, Callback onFailure);
  // Fills the award dialog just opened with the reward of the rating board.
  virtual void InitAwardMoney(AbstractWindow* dialog, const LoginController::Response::Data::Reward& reward);
};
