/*
 * Turns each new-day signal into at most one run of the ticker. Check clears the flags and starts
 * three coroutines: two fetches that store figures and raise a flag, and a waiter that prints once
 * both flags are up or gives up when there is no summary. A running check number ties replies to
 * their day, so a late reply from an earlier day changes nothing. Printing replaces a band that is
 * still running, while a mere new check leaves it alone.
 */
#include "hud/new_day_running_string.h"

#include <cstdlib>
#include <utility>

#include "core/account/login_controller.h"
#include "core/net/call_watch.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/text/string_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/leaderboard_controller.h"
#include "game/user_log_controller.h"
#include "world/time_of_day.h"

void NewDayRunningString::Awake() {
  if (!_stringContainer) return;
  // The template's size is read before any animation changes it; it is the resting size that every
  // run opens to and narrows back to.
  _stringDefaultScale = _stringContainer->sizeDelta();
  _stringContainer->gameObject()->SetActive(false);
}

void NewDayRunningString::OnEnable() { TimeOfDay::OnNewDayRize.Add(this, [this] { Check(); }); }

void NewDayRunningString::OnDisable() { TimeOfDay::OnNewDayRize.Remove(this); }

void NewDayRunningString::StopFetches() {
  for (eng::TaskHandle* task : {&_fetchLogs, &_fetchLeaderboard, &_waitSucsesses}) StopCoroutine(*task);
}

void NewDayRunningString::Check() {
  // The flags are cleared before the new waiter starts, otherwise it would print at once on the
  // flags of the day before.
  _logsInit = _leaderboardInit = _noSummary = false;
  const int check = ++_check;
  StopFetches();
  eng::Handle<NewDayRunningString> self(this);
  // True only while the component exists and no later Check has run. Stopping the coroutines does
  // not recall a request already sent, so each reply has to ask this before it writes.
  auto fresh = [self, check] { return self && self->_check == check; };

  Fetcher summaries = [self, fresh](Callback onSuccess, Callback onFailure) {
    UserLogController::GetSummarise(
        [self, fresh, onSuccess](const UserLogController::SummariseResponse& reply) {
          if (fresh()) {
            // Entry 1 is the one shown, so at least two are needed. With fewer, the waiter ends
            // without printing and the ticker stays hidden for that day.
            if (reply.data.size() < 2) {
              self->_noSummary = true;
            } else {
              const auto& day = reply.data[1];
              self->total = day.total;
              self->sellingProdutcts = day.perksell;
              self->dvelwersAdd = day.dwellersrentIncome;
              self->_logsInit = true;
            }
          }
          // Reported even for a stale or too short reply: the call itself succeeded, and Fetch
          // would otherwise ask again.
          Call(onSuccess);
        },
        onFailure, 2);
  };
  Fetcher board = [self, fresh](Callback onSuccess, Callback onFailure) {
    LeaderboardController::GetLeaderboard(
        [self, fresh, onSuccess](const LeaderboardController::Response& reply) {
          if (fresh()) {
            // A place of 0 keeps the last known place, yet the board still counts as loaded, so a
            // player who is not on it gets the ticker too.
            if (int place = reply.data.PlaceOf(LoginController::LoginResponse.data.login)) self->forpes = place;
            self->_leaderboardInit = true;
          }
          Call(onSuccess);
        },
        onFailure);
  };
  _fetchLogs = StartCoroutine(Fetch(std::move(summaries)));
  _fetchLeaderboard = StartCoroutine(Fetch(std::move(board)));
  _waitSucsesses = StartCoroutine(WaitSuccesses());
}

// Repeats one call until it succeeds, pausing kRetrySeconds after each failure. The loop has no
// limit of its own; StopFetches ends it when the next day starts.
eng::Task NewDayRunningString::Fetch(Fetcher call) {
  for (;;) {
    // A new watch for each attempt, so the outcome of a failed one does not carry over. It lives
    // in the coroutine's frame, which keeps the reference in the wait condition valid.
    CallWatch watch;
    CallWatch::Callbacks callbacks = watch.Watch();
    call(std::move(callbacks.onSuccess), std::move(callbacks.onFailure));
    auto ended = eng::WaitUntil([&watch] { return watch.Ended(); });
    co_await ended;
    if (watch.Succeeded()) co_return;
    auto pause = eng::WaitForSeconds(kRetrySeconds);
    co_await pause;
  }
}

eng::Task NewDayRunningString::WaitSuccesses() {
  // A missing summary ends the wait at once, without waiting for the board.
  auto both = eng::WaitUntil([this] { return (_logsInit && _leaderboardInit) || _noSummary; });
  co_await both;
  if (!_noSummary) Print();
}

std::string NewDayRunningString::Text() const {
  // The sign is written separately from the absolute value, so -250 reads "-250" rather than
  // "--250", and 0 reads "+0".
  return eng::Format("Total Revenue: {0}{1}<sprite=4> Selling products: {2}<sprite=4> Dwellers: {3} Forpes Rating: {4}",
                     total >= 0 ? "+" : "-", std::to_string(std::llabs(total)), std::to_string(sellingProdutcts),
                     std::to_string(dvelwersAdd), std::to_string(forpes));
}

void NewDayRunningString::Print() {
  // Two runs at once would both set the band's size and the text's position, so the earlier one is
  // stopped first.
  StopCoroutine(_animateRunningString);
  _animateRunningString = StartCoroutine(AnimateRunningString(Text(), 0.5f, 2, 8));
}

// Opens the band, widens it, scrolls the text, waits, then narrows and closes it. With the times
// Print passes, that is 0.5 + 0.5 + 8 + 2 + 0.5 + 0.5, about 12 seconds. The text is taken by
// value because the coroutine outlives the call that started it.
eng::Task NewDayRunningString::AnimateRunningString(std::string text, float riseTime, float waitTime, float runTime) {
  if (!_stringContainer || !_stringText) co_return;
  eng::ui::RectTransform* band = _stringContainer.get();
  auto* textRect = dynamic_cast<eng::ui::RectTransform*>(_stringText->transform());
  const eng::Vector2 zero{0, 0};
  const eng::Vector2 rest = _stringDefaultScale;
  const eng::Vector2 wide{_containerActiveLength, rest.y};
  // One phase: each frame value(t) from t = 0 while t is below length, then the phase's end state.
  auto phase = [](float length, std::function<void(float)> value) -> eng::Task {
    // The last value drawn falls short of the end, for instance at t = 0.49 of 0.5, so the caller
    // sets the exact end state after each phase.
    for (float t = 0; t < length; t += eng::Time::deltaTime()) {
      value(t);
      co_await eng::NextFrame();
    }
  };
  auto size = [band](eng::Vector2 from, eng::Vector2 to, float length) {
    return [band, from, to, length](float t) { band->SetSizeDelta(eng::Vector2::Lerp(from, to, eng::Mathf::Clamp01(t / length))); };
  };

  band->gameObject()->SetActive(true);
  _stringText->SetText(text);
  // The previous run left the text scrolled away, so it goes back to the start.
  if (textRect) textRect->SetAnchoredPosition(zero);

  auto open = phase(0.5f, size(zero, rest, 0.5f));
  co_await std::move(open);
  band->SetSizeDelta(rest);
  auto widen = phase(riseTime, size(rest, wide, riseTime));
  co_await std::move(widen);
  band->SetSizeDelta(wide);
  // The scroll distance grows with the text: at _symbolScale 10, a text of size 90 ends at x =
  // -900.
  const eng::Vector2 end{-_symbolScale * static_cast<float>(text.size()), 0};
  auto scroll = phase(runTime, [textRect, zero, end, runTime](float t) {
    if (textRect) textRect->SetAnchoredPosition(eng::Vector2::Lerp(zero, end, eng::Mathf::Clamp01(t / runTime)));
  });
  co_await std::move(scroll);
  if (textRect) textRect->SetAnchoredPosition(end);
  auto wait = eng::WaitForSeconds(waitTime);
  co_await wait;
  auto narrow = phase(riseTime, size(wide, rest, riseTime));
  co_await std::move(narrow);
  band->SetSizeDelta(rest);
  auto close = phase(0.5f, size(rest, zero, 0.5f));
  co_await std::move(close);
  band->SetSizeDelta(zero);
  band->gameObject()->SetActive(false);
}
