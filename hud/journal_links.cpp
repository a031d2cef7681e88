/*
 * Routes the HUD's journal and rating-board requests to the game's controllers and reduces each
 * reply to a bare signal or a list of logins.
 */
#include "hud/journal_links.h"

#include "game/leaderboard_controller.h"
#include "game/user_log_controller.h"
#include "hud/journal_calls.h"

namespace {
class GameJournalCalls : public JournalCalls {
 public:
  void RequestJournal(Callback onSuccess, Callback onFailure) override {
    UserLogController::GetLog([onSuccess](const UserLogController::LogResponse&) { Call(onSuccess); }, onFailure);
  }
  void RequestLeaderboard(std::function<void(const BoardUsers&)> onSuccess, Callback onFailure) override {
    LeaderboardController::GetLeaderboard(
        [onSuccess](const LeaderboardController::Response& reply) {
          BoardUsers logins;
          // Keeps the order of the reply.
          for (const auto& user : reply.data.users) logins.push_back(user.user);
          if (onSuccess) onSuccess(logins);
        },
        onFailure);
  }
};
}  // namespace

void JournalLinks::Install() {
  // Static, so the pointer handed over stays valid after this function returns.
  static GameJournalCalls calls;
  JournalCalls::Install(&calls);
}
