/*
 * Each default body ignores its callbacks and passes its own service name, so the two are logged
 * separately.
 */
#include "hud/journal_calls.h"

#include "hud/hud_stand_ins.h"

void JournalCalls::RequestJournal(Callback, Callback) { HudStandIns::NotThere("The journal (UserLogController.GetLog)"); }

void JournalCalls::RequestLeaderboard(std::function<void(const BoardUsers&)>, Callback) {
  HudStandIns::NotThere("The rating board (LeaderboardController.GetLeaderboard)");
}
