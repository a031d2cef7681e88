/*
 * Posts the device login and password to the sign-up path, stores a good reply in a static and
 * then tells listeners and the caller. One sign-up runs at a time: the guard moves into the task
 * and lives in its frame until the task ends.
 */
#include "core/account/registration_controller.h"

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"

RegistrationController::Response RegistrationController::RegistrationResponse;
eng::Event<> RegistrationController::OnRegistrationResponseGetted;
SingleFlight RegistrationController::_registrationProcess;

std::string RegistrationController::Path() { return RequestController::ServerPath() + "/user/signup"; }

void RegistrationController::Registration(Callback onSuccess, Callback onFailure) {
  if (_registrationProcess.IsBusy()) {
    eng::Log::Error("Registration is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(
      RegistrationProcess(_registrationProcess.Enter(), std::move(onSuccess), std::move(onFailure)));
}

eng::Task RegistrationController::RegistrationProcess([[maybe_unused]] SingleFlight::Guard guard, Callback onSuccess,
                                                      Callback onFailure) {
  Request request{LoginController::DeviceLogin(), LoginController::DevicePassword(), "New Corporation"};
  RequestController::Reply<Response> reply;
  co_await RequestController::Post(Path(), std::move(request), reply);
  // Any verdict other than Success or Failed, such as BadServer, ends the task with neither
  // callback run.
  if (reply.verdict == RequestController::Verdict::Success) {
    // Stored before the event and onSuccess, so both can already read the new account from
    // RegistrationResponse.
    RegistrationResponse = std::move(reply.response);
    OnRegistrationResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}
