/*
 * Loads the catalogue of building types, one request at a time, sorts the reply by price and then
 * copies its types into an index by id. Each successful load replaces the stored response, while
 * the index is only added to or overwritten, so a type missing from a newer reply can still be
 * found by its id.
 */
#include "game/builds_catalog_controller.h"

#include <algorithm>

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

BuildsCatalogController::Response BuildsCatalogController::BuildsCatalogResponse;
LiveMap<BuildsCatalogController::BuildType> BuildsCatalogController::AllBuilds;

std::string BuildsCatalogController::Path() { return RequestController::ServerPath() + "/buildType/list"; }

void BuildsCatalogController::GetBuildsCatalog(Callback onSuccess, Callback onFailure) {
  if (_buildsCatalogProcess.IsBusy()) {
    eng::Log::Error("BuildsCatalog getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(
      BuildsCatalogProcess(_buildsCatalogProcess.Enter(), std::move(onSuccess), std::move(onFailure)));
}

// The guard sits in the coroutine's frame and keeps the slot taken until the process ends. A
// verdict other than Success or Failed ends it with neither callback called.
eng::Task BuildsCatalogController::BuildsCatalogProcess([[maybe_unused]] SingleFlight::Guard guard, Callback onSuccess,
                                                        Callback onFailure) {
  RequestController::Reply<Response> reply;
  RequestController::TokenRequest request{RequestController::Token()};
  co_await RequestController::Post(Path(), std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    SetBuildsCatalog(std::move(reply.response));
    OnBuildsCatalogResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void BuildsCatalogController::SetBuildsCatalog(Response response) {
  BuildsCatalogResponse = std::move(response);
  auto& types = BuildsCatalogResponse.data.buildTypes;
  std::stable_sort(types.begin(), types.end(),
                   [](const BuildType& a, const BuildType& b) { return a.price < b.price; });
  for (const BuildType& type : types) {
    // A type without an id has no key for the index, yet it stays in the sorted list.
    if (type._id.Text().empty()) {
      eng::Log::Warning("Building type without an id skipped: " + type.name.Text());
      continue;
    }
    AllBuilds.Store(type._id.Text(), type);
  }
}
