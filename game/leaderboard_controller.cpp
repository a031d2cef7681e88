/*
 * Fetches the top users of the signed-in player's region and hands the reply straight to the
 * caller without storing it. GetLeaderboard holds the single-flight slot through a guard in the
 * coroutine, which builds the region's URL and posts the request.
 */
#include "game/leaderboard_controller.h"

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/net/url_path.h"
#include "engine/core/log.h"

// Scans from the top and turns the index into a place: for the logins a, b, c, asking for b stops
// at i = 1 and returns 2.
int LeaderboardController::Response::Data::PlaceOf(const std::string& login) const {
  for (size_t i = 0; i < users.size(); ++i)
    if (users[i].user == login) return static_cast<int>(i) + 1;
  return 0;
}

void LeaderboardController::GetLeaderboard(std::function<void(const Response&)> onSuccess, Callback onFailure) {
  if (_getLeaderboardProcess.IsBusy()) {
    eng::Log::Error("Leaderboards getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(GetLeaderboardProcess(_getLeaderboardProcess.Enter(),
                                                        Request{RequestController::Token(), kLimit},
                                                        std::move(onSuccess), std::move(onFailure)));
}

eng::Task LeaderboardController::GetLeaderboardProcess([[maybe_unused]] SingleFlight::Guard guard, Request request,
                                                       std::function<void(const Response&)> onSuccess,
                                                       Callback onFailure) {
  // The region comes from the sign-in reply, so sign-in must have filled it; without a usable
  // region id nothing is posted.
  std::optional<std::string> segment = UrlPath::Segment(LoginController::LoginResponse.data.regionId);
  if (!segment) {
    Call(onFailure);
    co_return;
  }
  RequestController::Reply<Response> reply;
  co_await RequestController::Post(RequestController::ServerPath() + "/region/" + *segment + "/topUsers",
                                   std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    // The reply is a local of this coroutine, so a callback that keeps the board must copy it.
    if (onSuccess) onSuccess(reply.response);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}
