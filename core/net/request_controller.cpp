#include "core/net/request_controller.h"

#include "core/account/login_controller.h"
#include "core/ui/no_internet_connection_message.h"
#include "engine/core/log.h"
#include "engine/http/server_address.h"

std::string RequestController::ServerPath() { return eng::ServerAddress::Api(); }

eng::json::NullableString RequestController::Token() {
  const auto& token = LoginController::LoginResponse.data.token;
  return token.empty() ? eng::json::NullableString() : eng::json::NullableString(token);
}

RequestController::Verdict RequestController::JudgeStatus(const ServerRequest& request) {
  if (request.GetResult() != ServerRequest::Result::Response) {
    NoInternetConnectionMessage::ShowNoInternetMessage(request.Error());
    return Verdict::NoConnection;
  }
  Status::SimpleStatus simple;
  if (!eng::json::Read(request.Body(), simple)) {
    NoInternetConnectionMessage::ShowBadserverMessage();
    return Verdict::BadServer;
  }
  if (simple.status == "error") {
    Status::ErrorStatus error;
    eng::json::Read(request.Body(), error);
    eng::Log::Error(error.status + ": " + error.error);
    return Verdict::Failed;
  }
  return Verdict::Success;
}

void RequestController::LogOddFields(const ServerRequest& request, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems)
    eng::Log::Warning("Reply from " + request.Url() + " kept a default: " + problem);
}

bool RequestController::SuccessRequest(const ServerRequest& request) {
  Status::SimpleStatus response;
  return SuccessRequest(request, response);
}
