/*
 * Caches the security value of each street and fetches missing ones. FetchMissing starts
 * UpdateSecurity, whose coroutine sends the queued request through StreetSecurity, waits for
 * either callback and then reports that it is done. The success callback fills the cache that
 * GetStreetSecurity reads.
 */
#include "game/street_security_controller.h"

#include <memory>

#include "core/net/network_response_queue.h"
#include "core/net/url_path.h"
#include "core/util/coroutine_holder.h"
#include "engine/core/log.h"

std::map<std::string, int> StreetSecurityController::_streetSecurity;
std::set<std::string> StreetSecurityController::_fetching;

void StreetSecurityController::GameStarted() {
  _streetSecurity = {};
  // Emptied along with the cache, so a street whose request was still open can be fetched again.
  _fetching = {};
}

int StreetSecurityController::GetStreetSecurity(const std::string& streetId) {
  auto it = _streetSecurity.find(streetId);
  if (it == _streetSecurity.end()) {
    eng::Log::Error("Failed to GetStreetSecurity in street " + streetId);
    return -1;
  }
  return it->second;
}

void StreetSecurityController::UpdateSecurity(const std::string& streetId, Callback onDone) {
  CoroutineHolder::Holder()->StartCoroutine(UpdateSecurityProcess(streetId, std::move(onDone)));
}

eng::Task StreetSecurityController::UpdateSecurityProcess(std::string streetId, Callback onDone) {
  // Shared with the callbacks, which may answer after this task was stopped.
  auto finished = std::make_shared<bool>(false);
  StreetSecurity(
      streetId,
      [streetId, finished](int security) {
        _streetSecurity[streetId] = security;
        *finished = true;
      },
      [streetId, finished] {
        eng::Log::Error("Failed to UpdateSecurity in street " + streetId);
        *finished = true;
      });
  // Either callback may already have run inside StreetSecurity, and then there is nothing to wait
  // for.
  if (!*finished) {
    eng::WaitUntilHandedOver answered([finished] { return *finished; });
    co_await answered;
  }
  // Runs after a failure too, so onDone must check the cache itself to learn whether a value
  // arrived.
  Call(onDone);
}

void StreetSecurityController::FetchMissing(const std::string& streetId, Callback onCached) {
  // insert gives false for a street already being fetched; the second caller then leaves without a
  // request, and its onCached is dropped.
  if (_streetSecurity.contains(streetId) || !_fetching.insert(streetId).second) return;
  UpdateSecurity(streetId, [streetId, onCached = std::move(onCached)] {
    // Erased whatever the outcome, so a street whose fetch failed can be tried again on the next
    // call.
    _fetching.erase(streetId);
    if (_streetSecurity.contains(streetId)) Call(onCached);
  });
}

void StreetSecurityController::StreetSecurity(const std::string& streetId, std::function<void(int)> onSuccess,
                                              Callback onFailure) {
  NetworkResponseQueue::AddToQueue(StreetSecurityProcess(streetId, std::move(onSuccess), onFailure), onFailure);
}

eng::Task StreetSecurityController::StreetSecurityProcess(std::string streetId, std::function<void(int)> onSuccess,
                                                          Callback onFailure) {
  std::optional<std::string> segment = UrlPath::Segment(streetId);
  if (!segment) {
    Call(onFailure);
    co_return;
  }
  RequestController::Reply<StreetSecurityResponse> reply;
  TokenRequest request{Token()};
  std::string path = ServerPath() + "/street/" + *segment + "/security";
  co_await Post(path, std::move(request), reply);
  // A network error and an unreadable reply have shown their dialog; every failure ends in onFailure.
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  if (onSuccess) onSuccess(reply.response.data.security);
}
