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

bool RequestController::HasResponse(const ServerRequest& request) {
  if (request.GetResult() == ServerRequest::Result::Response) return true;
  NoInternetConnectionMessage::ShowNoInternetMessage(request.Error());
  return false;
}

RequestController::Verdict RequestController::JudgeStatus(const eng::json::ParsedText& body) {
  Status::SimpleStatus simple;
  if (!body.Read(simple)) {
    NoInternetConnectionMessage::ShowBadserverMessage();
    return Verdict::BadServer;
  }
  if (simple.status == "error") {
    Status::ErrorStatus error;
    body.Read(error);
    eng::Log::Error(error.status + ": " + error.error);
    return Verdict::Failed;
  }
  return Verdict::Success;
}

void RequestController::LogUnreadableData(const ServerRequest& request, const std::string& error) {
  eng::Log::Error("Unreadable reply from " + request.Url() + ": " + error);
}

bool RequestController::SuccessRequest(const ServerRequest& request) {
  Status::SimpleStatus response;
  return SuccessRequest(request, response);
}
