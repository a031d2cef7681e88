/*
 * Judges server replies for the calls that post through this class and turns them into a verdict.
 * The checks go from transport to content: whether a response came at all, whether its body is a
 * status record, and whether that status is an error. Lost connections and bad replies raise a
 * message to the player here, while a plain refusal is only logged and left to the caller.
 */
#include "core/net/request_controller.h"

#include "core/account/login_controller.h"
#include "core/ui/no_internet_connection_message.h"
#include "engine/core/log.h"
#include "engine/http/server_address.h"
#include "engine/http/url.h"

std::string RequestController::ServerPath() { return eng::ServerAddress::Api(); }

eng::json::NullableString RequestController::Token() {
  const auto& token = LoginController::LoginResponse.data.token;
  // Before login the token is empty and is sent as a null value, not as an empty string.
  return token.empty() ? eng::json::NullableString() : eng::json::NullableString(token);
}

bool RequestController::HasResponse(const ServerRequest& request) {
  if (request.GetResult() == ServerRequest::Result::Response) return true;
  NoInternetConnectionMessage::ShowNoInternetMessage(request.Error());
  return false;
}

// Success here means only that the status is not "error"; the data fields are not examined.
RequestController::Verdict RequestController::JudgeStatus(const ServerRequest& request,
                                                          const eng::json::ParsedText& body,
                                                          ExpectedRefusal expected) {
  constexpr long kFirstServerError = 500;
  Status::SimpleStatus simple;
  if (!body.Read(simple))
    return BadServer(request, !request.Error().empty() ? request.Error() : "not a status record");
  if (simple.status == "error") {
    Status::ErrorStatus error;
    body.Read(error);
    const std::string line = error.status + ": " + error.error;
    // An expected refusal matches by the start of its text and only below HTTP 500. The same text
    // with status 503 is therefore handled like any other error.
    if (!expected.text.empty() && request.StatusCode() < kFirstServerError && error.error.starts_with(expected.text))
      eng::Log::Info(line);
    else if (expected.others == ExpectedRefusal::Others::BadReply)
      return BadServer(request, line);
    else
      eng::Log::Error(line);
    return Verdict::Failed;
  }
  return Verdict::Success;
}

void RequestController::LogOddFields(const ServerRequest& request, const std::vector<std::string>& problems) {
  for (const std::string& problem : problems)
    eng::Log::Warning("Reply from " + request.Url() + " kept a default: " + problem);
}

std::string RequestController::UnreadableField(const std::vector<std::string>& problems,
                                               const std::vector<std::string_view>& fields) {
  for (const std::string& problem : problems) {
    // The field path is the part of the problem before ": ", or the whole text when there is no
    // separator.
    const std::string_view path = std::string_view(problem).substr(0, problem.find(": "));
    for (std::string_view field : fields)
      if (field.starts_with(path) && (field.size() == path.size() || field[path.size()] == '.')) return problem;
  }
  return "";
}

RequestController::Verdict RequestController::BadServer(const ServerRequest& request, const std::string& why) {
  const auto url = eng::Url::Parse(request.Url());
  // Logs the target part alone, or the whole address when it cannot be parsed.
  const std::string path = url ? url->target : request.Url();
  eng::Log::Error("Bad server reply to " + path + " (HTTP " + std::to_string(request.StatusCode()) + "): " + why);
  NoInternetConnectionMessage::ShowBadserverMessage();
  return Verdict::BadServer;
}

bool RequestController::SuccessRequest(const ServerRequest& request) {
  // A throwaway record for callers that need only the outcome.
  Status::SimpleStatus response;
  return SuccessRequest(request, response);
}
