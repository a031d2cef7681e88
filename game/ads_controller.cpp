#include "game/ads_controller.h"

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/services/analytics_manager.h"
#include "engine/core/log.h"

void AdsController::ShowAds(const std::string& adsType, OnResponse onSuccess, Callback onFailure) {
  if (_adsProcess.IsBusy()) {
    eng::Log::Error("Ads is already in process...");
    Call(onFailure);
    return;
  }
  Request request{RequestController::Token(), adsType};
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
  co_await RequestController::Post(RequestController::ServerPath() + "/ads/startview", std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    if (onSuccess) onSuccess(reply.response);
    AnalyticsManager::SendSimpleEvent("AdsShowStart", "AdsType", reply.response.data.name);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}
