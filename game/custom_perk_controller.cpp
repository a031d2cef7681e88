/*
 * Posts a new unit price for one perk line and turns the verdict into a callback. CustomPrice
 * builds the URL and the request up front, then moves them into the coroutine, which owns them
 * during the wait.
 */
#include "game/custom_perk_controller.h"

#include <utility>

#include "core/account/network_controller.h"
#include "core/net/url_path.h"

void CustomPerkController::CustomPrice(std::string buildInstanceId, std::string perkId, int32_t price,
                                       Callback onSuccess, Callback onFailure) {
  // The building id becomes part of the URL path, so an id that yields no segment is refused
  // before anything is sent.
  std::optional<std::string> segment = UrlPath::Segment(buildInstanceId);
  if (!segment) {
    Call(onFailure);
    return;
  }
  Request request{Token(), std::move(perkId), price};
  NetworkController::StartProcess(CustomPriceProcess(ServerPath() + "/build/" + *segment + "/perkprice",
                                                     std::move(request), std::move(onSuccess), std::move(onFailure)));
}

eng::Task CustomPerkController::CustomPriceProcess(std::string url, Request request, Callback onSuccess,
                                                   Callback onFailure) {
  Reply<Status::SimpleStatus> reply;
  co_await Post(std::move(url), std::move(request), reply);
  if (reply.verdict == Verdict::Success)
    Call(onSuccess);
  else if (reply.verdict == Verdict::Failed)
    Call(onFailure);
}
