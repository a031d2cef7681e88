/*
 * Runs the sign-in as a queued task that posts the configured credentials, reads the reply into a
 * full record and ends in one of the two callbacks.
 */
#include "admin/admin_login_controller.h"

#include "admin/admin_call.h"
#include "admin/admin_settings.h"
#include "core/net/network_response_queue.h"
#include "engine/json/json_read.h"

AdminLoginController::Response AdminLoginController::AdminLoginResponse;

void AdminLoginController::Login(Callback onSuccess, Callback onFailure) {
  NetworkResponseQueue::AddToQueue(LoginProcess(std::move(onSuccess), std::move(onFailure)));
}

eng::Task AdminLoginController::LoginProcess(Callback onSuccess, Callback onFailure) {
  Request body{eng::json::NullableString(AdminSettings::Login()), eng::json::NullableString(AdminSettings::Password())};
  AdminCall::Outcome outcome;
  co_await AdminCall::Post("/user/signin", std::move(body), outcome);
  if (!outcome.ok) {
    Call(onFailure);
    co_return;
  }
  Response response;
  eng::json::ParsedText(outcome.text).Read(response);
  // AdminCall judges the status alone, so a reply it accepts can still lack a usable token.
  if (!response.data.token.IsSet() || response.data.token.Text().empty()) {
    eng::Log::Error("Admin sign-in reply from " + outcome.url + " holds no token");
    Call(onFailure);
    co_return;
  }
  // Stored before onSuccess runs, so that callback can already send calls with Token().
  AdminLoginResponse = std::move(response);
  eng::Log::Info("Login done: " + std::string(AdminLoginResponse.data.login.Text()) + " on " + outcome.url);
  Call(onSuccess);
}
