/*
 * Fetches the city list one request at a time and keeps the last successful reply in static
 * storage. GetCities takes the single-flight slot and starts the coroutine, which stores the reply
 * before it raises the event and runs onSuccess, so both find the new list.
 */
#include "game/cities_controller.h"

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

CitiesController::Response CitiesController::CitiesResponse;

std::string CitiesController::Path() { return RequestController::ServerPath() + "/city/list"; }

void CitiesController::GetCities(const std::string& cityId, Callback onSuccess, Callback onFailure) {
  if (_citiesProcess.IsBusy()) {
    eng::Log::Error("Cities getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(CitiesProcess(_citiesProcess.Enter(), cityId, std::move(onSuccess), std::move(onFailure)));
}

// The guard and cityId are taken by value so they live in the coroutine frame across the wait for
// the reply; a reference to the caller's string could dangle by then.
eng::Task CitiesController::CitiesProcess([[maybe_unused]] SingleFlight::Guard guard, std::string cityId,
                                          Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  Request request{RequestController::Token(), std::move(cityId)};
  co_await RequestController::Post(Path(), std::move(request), reply);
  // A verdict that is neither Success nor Failed runs no callback and leaves the stored list as it
  // was.
  if (reply.verdict == RequestController::Verdict::Success) {
    CitiesResponse = std::move(reply.response);
    OnCitiesResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}
