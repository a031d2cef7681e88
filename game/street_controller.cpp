/*
 * Posts one street creation at a time and keeps the last successful reply in a static. The reply
 * is stored before the event and the success callback, so both can read it.
 */
#include "game/street_controller.h"

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

StreetController::Response StreetController::StreetCreateResponse;

std::string StreetController::Path() { return RequestController::ServerPath() + "/street/create"; }

void StreetController::CreateStreet(Request::Matrix matrix, Request::Position position, Callback onSuccess,
                                    Callback onFailure) {
  // A second call while one is running is turned away through onFailure, not queued.
  if (_streetCreateProcess.IsBusy()) {
    eng::Log::Error("Street creating is already in process...");
    Call(onFailure);
    return;
  }
  const std::string userId = LoginController::GetUserId();
  // The user id serves twice: for "u7" the name is "u7" and the description "Street by user with
  // id: u7".
  Request request{RequestController::Token(), LoginController::LoginResponse.data.regionId, userId,
                  "Street by user with id: " + userId, matrix, position};
  NetworkController::StartProcess(
      StreetCreateProcess(_streetCreateProcess.Enter(), std::move(request), std::move(onSuccess), std::move(onFailure)));
}

eng::Task StreetController::StreetCreateProcess([[maybe_unused]] SingleFlight::Guard guard, Request request,
                                                Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  co_await RequestController::Post(Path(), std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    StreetCreateResponse = std::move(reply.response);
    OnStreetCreateResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    // Verdicts other than Success and Failed end without a callback.
    Call(onFailure);
  }
}
