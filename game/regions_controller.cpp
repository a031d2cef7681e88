/*
 * Loads the region list into one static response and lets later day values be written into it. One
 * load runs at a time; its reply replaces the whole cache before the event is raised and the
 * success callback called, so both see the new list. Look-ups scan that list by id.
 */
#include "game/regions_controller.h"

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

RegionsController::Response RegionsController::RegionsResponse;

namespace {

// The pointer leads into the cached vector and is valid only until the next reply replaces it.
// Regions with an unset _id are skipped, so an empty id cannot match them.
RegionsController::Region* FindRegion(const std::string& regionId) {
  for (auto& region : RegionsController::RegionsResponse.data.regions)
    if (region._id.IsSet() && region._id.Text() == regionId) return &region;
  return nullptr;
}

}  // namespace

std::string RegionsController::Path() { return RequestController::ServerPath() + "/region/list"; }

void RegionsController::GetRegions(const std::string& cityId, const std::string& regionId, Callback onSuccess,
                                   Callback onFailure) {
  if (_regionsProcess.IsBusy()) {
    eng::Log::Error("Regions getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(RegionsProcess(_regionsProcess.Enter(), Request{RequestController::Token(), cityId, regionId},
                                                 std::move(onSuccess), std::move(onFailure)));
}

// The guard is a parameter so that it lives in the coroutine frame for the whole request.
eng::Task RegionsController::RegionsProcess([[maybe_unused]] SingleFlight::Guard guard, Request request,
                                            Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  co_await RequestController::Post(Path(), std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    RegionsResponse = std::move(reply.response);
    OnRegionsResponseGetted.Raise();
    // A verdict other than Success or Failed calls neither callback.
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

bool RegionsController::GetRegionById(const std::string& regionId, Region& region) {
  const Region* found = FindRegion(regionId);
  if (!found) return false;
  region = *found;
  return true;
}

bool RegionsController::SetRegionTimeAndDuration(const std::string& regionId, int64_t time, int64_t duration) {
  Region* found = FindRegion(regionId);
  if (!found) return false;
  Region changed = *found;
  changed.day.duration = duration;
  changed.day.time = time;
  *found = std::move(changed);
  // Raised after the write, so a listener that looks the region up gets the new day values.
  OnRegionTimeChanged.Raise(regionId);
  return true;
}
