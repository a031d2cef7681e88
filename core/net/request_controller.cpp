#include "core/net/request_controller.h"

#include "core/account/login_controller.h"
#include "core/ui/no_internet_connection_message.h"
#include "engine/core/log.h"
#include "engine/http/server_address.h"
#include "engine/http/url.h"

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

RequestController::Verdict RequestController::JudgeStatus(const ServerRequest& request,
                                                          const eng::json::ParsedText& body) {
  Status::SimpleStatus simple;
  if (!body.Read(simple))
    return BadServer(request, !request.Error().empty() ? request.Error() : "not a status record");
  if (simple.status == "error") {
    Status::ErrorStatus error;
    body.Read(error);
    eng::Log::Error(error.status + ": " + error.error);
    return Verdict::Failed;
  }
  return Verdict::Success;
}

void RequestController::LogOddFields(const ServerRequest& request, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems)
    eng::Log::Warning("Reply from " + request.Url() + " kept a default: " + problem);
}

RequestController::Verdict RequestController::BadServer(const ServerRequest& request, const std::string& why) {
  const auto url = eng::Url::Parse(request.Url());
  const std::string path = url ? url->target : request.Url();
  eng::Log::Error("Bad server reply to " + path + " (HTTP " + std::to_string(request.StatusCode()) + "): " + why);
  NoInternetConnectionMessage::ShowBadserverMessage();
  return Verdict::BadServer;
}

bool RequestController::SuccessRequest(const ServerRequest& request) {
  Status::SimpleStatus response;
  return SuccessRequest(request, response);
}
