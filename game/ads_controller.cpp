/*
 * Registers advert views with the server by posting to "/ads/startview", and can send a delayed
 * test call to the reward endpoint. The two kinds of view share the coroutine ViewProcess but hold
 * separate single-flight slots, so a running view of one kind does not block the other. A caller
 * checks its slot, enters it and hands the guard to the coroutine, which then carries the request
 * and both callbacks until the reply is judged.
 */
#include "game/ads_controller.h"

#include <memory>

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/net/url_path.h"
#include "core/services/analytics_manager.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/http/web_request.h"

void AdsController::ShowAds(const std::string& adsType, OnResponse onSuccess, Callback onFailure) {
  if (_adsProcess.IsBusy()) {
    eng::Log::Error("Ads is already in process...");
    Call(onFailure);
    return;
  }
  Request request{RequestController::Token(), adsType};
  // Enter takes the slot before the coroutine is started, and the guard moves into the coroutine's
  // parameters.
  NetworkController::StartProcess(ViewProcess(_adsProcess.Enter(), std::move(request), std::move(onSuccess), std::move(onFailure)));
}

void AdsController::ShowAdsForFastBuilding(const std::string& buildId, OnResponse onSuccess, Callback onFailure) {
  if (_adsForFastBuildingProcess.IsBusy()) {
    eng::Log::Error("Ads for fastbuilding is already in process...");
    Call(onFailure);
    return;
  }
  RequestForFastBuilding request{RequestController::Token(), "buildfaster30", buildId};
  NetworkController::StartProcess(
      ViewProcess(_adsForFastBuildingProcess.Enter(), std::move(request), std::move(onSuccess), std::move(onFailure)));
}

template <class Body>
eng::Task AdsController::ViewProcess([[maybe_unused]] SingleFlight::Guard guard, Body request, OnResponse onSuccess,
                                     Callback onFailure) {
  RequestController::Reply<Response> reply;
  // The guard is never read: it holds the slot for as long as the coroutine's frame lives. That
  // includes the callbacks, so a ShowAds called directly from onSuccess of ShowAds still finds the
  // slot busy.
  co_await RequestController::Post(RequestController::ServerPath() + "/ads/startview", std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    if (onSuccess) onSuccess(reply.response);
    AnalyticsManager::SendSimpleEvent("AdsShowStart", "AdsType", reply.response.data.name);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void AdsController::TestReward(const std::string& adsId) { NetworkController::StartProcess(TestRewardProcess(adsId)); }

// Takes the id by value because the coroutine uses it after the wait, when the caller's string may
// be gone.
eng::Task AdsController::TestRewardProcess(std::string adsId) {
  co_await eng::WaitForSeconds(5);
  std::string host = eng::Settings::Get("ads.test_host", RequestController::ServerPath());
  while (!host.empty() && host.back() == '/') host.pop_back();
  // Text that cannot be made a URL segment goes out as an empty value instead of stopping the test
  // call.
  auto query = [](const std::string& text) { return UrlPath::Segment(text).value_or(""); };
  const std::string url = host + "/ads/reward?tester=1&sid=" + query(adsId) +
                          "&oid=" + query(eng::Settings::Get("ads.test_oid", "test-order")) +
                          "&hmac=" + query(eng::Settings::Get("ads.test_hmac", "test-signature"));
  auto request = std::make_unique<eng::WebRequest>(eng::WebRequest::Method::Get, url, "");
  request->Send();
  // The wait's lambda borrows the request; the unique_ptr stays in the coroutine's frame, so the
  // pointer holds until the body is logged.
  eng::WebRequest* sent = request.get();
  eng::WaitUntil done([sent] { return sent->isDone(); });
  co_await done;
  eng::Log::Info(request->Body());
}
