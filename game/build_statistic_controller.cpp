/*
 * Fetches one region's building figures through the request queue and hands the whole reply to the
 * caller.
 */
#include "game/build_statistic_controller.h"

#include "core/net/network_response_queue.h"
#include "core/net/url_path.h"

void BuildStatisticController::GetStatistics(const std::string& regionId,
                                             std::function<void(const Response&)> onSuccess, Callback onFailure) {
  // The task takes regionId by value, so it does not depend on the caller's string while it waits.
  NetworkResponseQueue::AddToQueue(GetStatisticsProcess(regionId, std::move(onSuccess), onFailure), onFailure);
}

eng::Task BuildStatisticController::GetStatisticsProcess(std::string regionId,
                                                         std::function<void(const Response&)> onSuccess,
                                                         Callback onFailure) {
  std::optional<std::string> segment = UrlPath::Segment(regionId);
  if (!segment) {
    Call(onFailure);
    co_return;
  }
  TokenRequest body{Token()};
  Reply<Response> reply;
  co_await Post(ServerPath() + "/region/" + *segment + "/buildsStat", std::move(body), reply);
  // Every verdict but Success ends in onFailure, so the caller needs no separate case for the
  // others.
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  if (onSuccess) onSuccess(reply.response);
}
