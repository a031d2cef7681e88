#include "hud/journal_links.h"

#include "game/leaderboard_controller.h"
#include "game/user_log_controller.h"
#include "hud/hud_links.h"

void JournalLinks::Install() {
  HudLinks::RequestJournal = [](Callback onSuccess, Callback onFailure) {
    UserLogController::GetLog([onSuccess](const UserLogController::LogResponse&) { Call(onSuccess); }, onFailure);
  };
  HudLinks::RequestLeaderboard = [](std::function<void(const HudLinks::BoardUsers&)> onSuccess, Callback onFailure) {
    LeaderboardController::GetLeaderboard(
        [onSuccess](const LeaderboardController::Response& reply) {
          HudLinks::BoardUsers logins;
          for (const auto& user : reply.data.users) logins.push_back(user.user);
          if (onSuccess) onSuccess(logins);
        },
        onFailure);
  };
}
