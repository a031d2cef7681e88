/*
 * Answers questions about the racket rules and runs two server calls, the victim list and the
 * attempt, through NetworkResponseQueue. Prices, percentage and limits come from the settings
 * reply, the player's balance and level from the sign-in reply. An attempt has three outcomes:
 * onSucces for a reply whose status is not an error, onFail with a victim list when the error is
 * an object, and onError for the rest.
 */
#include "game/racket_controller.h"

#include <memory>
#include <optional>

#include "core/account/login_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/status.h"
#include "core/net/url_path.h"
#include "core/services/analytics_manager.h"
#include "engine/core/log.h"
#include "engine/json/json_read.h"
#include "engine/json/raw_value.h"

namespace {

const SettingsController::GetSettingsResponse::Data::Racket& Rules() {
  return SettingsController::SettingsResponse.data.racket;
}

// The error member of a failed reply as it came: a failed heist carries an object there, a refused call a text.
struct ErrorShape {
  eng::json::RawValue error;
  TARVOSA_RECORD(error)
};

}  // namespace

int64_t RacketController::GetRacketPrice() { return Rules().price; }

int64_t RacketController::GetListPrice() { return Rules().victimListPrice; }

int RacketController::GetMafiaTaxPercent() { return Rules().mafiaStolePercent; }

int64_t RacketController::GetMafiaPart(int64_t sum) {
  // Split so that no product overflows; both parts truncate toward zero with the same sign.
  const int64_t percent = Rules().mafiaStolePercent;
  // For a sum of 12345 at 15 percent, 123 * 15 gives 1845 and 45 * 15 / 100 gives 6, so the part
  // is 1851.
  return sum / 100 * percent + sum % 100 * percent / 100;
}

bool RacketController::IsPalyerRacketable() {
  const auto& profile = LoginController::LoginResponse.data;
  // Both limits must be met, and a value exactly at a limit counts as meeting it.
  return profile.balance >= Rules().victimMinBalance && profile.level >= Rules().victimMinLevel;
}

void RacketController::GetRacketVictimList(VictimsCallback onSucces, Callback onFailure) {
  // onFailure is copied, not moved, because both the process and the queue entry need it.
  NetworkResponseQueue::AddToQueue(GetRacketVictimListProcess(std::move(onSucces), onFailure), onFailure);
}

eng::Task RacketController::GetRacketVictimListProcess(VictimsCallback onSucces, Callback onFailure) {
  Reply<RacketVictimListResponse> reply;
  TokenRequest request{Token()};
  co_await Post(ServerPath() + "/racket/list", std::move(request), reply);
  // Every verdict other than Success ends in onFailure here, not only Failed.
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  if (onSucces) onSucces(std::move(reply.response.data));
  AnalyticsManager::SendSimpleEvent("RacketVictimListGet");
}

void RacketController::RacketAttempt(const std::string& userID, Callback onSucces, VictimsCallback onFail,
                                     Callback onError) {
  NetworkResponseQueue::AddToQueue(
      RacketAttemptProcess(userID, std::move(onSucces), std::move(onFail), onError), onError);
}

eng::Task RacketController::RacketAttemptProcess(std::string userID, Callback onSucces, VictimsCallback onFail,
                                                 Callback onError) {
  // Checked before the request is built, since the user id becomes part of the URL path.
  std::optional<std::string> segment = UrlPath::Segment(userID);
  if (!segment) {
    eng::Log::Error("RacketAttempt: \"" + userID + "\" is no user id");
    Call(onError);
    co_return;
  }
  TokenRequest body{Token()};
  std::unique_ptr<ServerRequest> request;
  // Exchange hands back the request itself instead of a typed reply, because the shape of the body
  // depends on the outcome.
  co_await Exchange(ServerPath() + "/racket/" + *segment + "/apply", std::move(body), request);

  if (!HasResponse(*request)) {
    Call(onError);
    co_return;
  }
  // Parsed once and then read as several record types: the status first, which decides what to
  // read next.
  const eng::json::ParsedText text(request->Body());
  Status::SimpleStatus simple;
  if (!text.Read(simple)) {
    // Prefers the request's own error text and falls back to a fixed one when that is empty.
    BadServer(*request, !request->Error().empty() ? request->Error() : "not a status record");
    Call(onError);
    co_return;
  }
  // Only the exact text "error" marks a failure; any other status takes the success path.
  if (simple.status != "error") {
    RacketAttemptSuccess success;
    text.Read(success);
    Call(onSucces);
    AnalyticsManager::SendSimpleEvent("RacketAttemptSuccess");
    co_return;
  }
  ErrorShape shape;
  text.Read(shape);
  if (shape.error.value.is_object()) {
    RacketAttemptFail fail;
    eng::json::ReadResult read = text.Read(fail);
    // Odd fields are only logged; onFail still runs with whatever could be read, so its list may
    // be incomplete.
    if (!read.clean) LogOddFields(*request, read.problems);
    if (onFail) onFail(std::move(fail.error.userList));
    AnalyticsManager::SendSimpleEvent("RacketAttemptFail");
    co_return;
  }
  // Reached when the error member is not an object; the reply is then logged as status and text,
  // and no victim list is passed on.
  Status::ErrorStatus error;
  text.Read(error);
  eng::Log::Error(error.status + ": " + error.error);
  Call(onError);
}
