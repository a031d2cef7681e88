#pragma once
// The request every admin tool sends: a POST of a JSON record to the admin host, awaited frame by frame and
// judged by its status alone. A reply fails when no HTTP response came, when it is not JSON, or when its
// status is "error"; each failure is one error line. Any other status, or none, succeeds.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/net/request_controller.h"
#include "core/net/request_transport.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/json/json_write.h"

class AdminCall {
 public:
  struct Outcome {
    bool ok = false;
    std::string url;
    // The reply text; empty without a response.
    std::string text;
  };

  // The full address of path on the admin host.
  static std::string Address(std::string_view path) { return HostOrEmpty() + std::string(path); }

  // Sends body to path and judges the reply into outcome. Without an admin host nothing is sent and the call
  // fails. Pass the body as a named record (see RequestController::Post).
  template <class Body>
  static eng::Task Post(std::string path, Body body, Outcome& outcome) {
    outcome = Outcome{};
    if (HostOrEmpty().empty()) {
      eng::Log::Error("admin.host is not set: " + path + " is not sent");
      co_return;
    }
    outcome.url = Address(path);
    std::unique_ptr<ServerRequest> request;
    co_await RequestController::Exchange(outcome.url, std::move(body), request);
    outcome.ok = Judge(*request);
    if (request->GetResult() == ServerRequest::Result::Response) outcome.text = request->Body();
  }

  // Starts a call's frame task on its host component; without one the call is dropped with an error line.
  static void Start(eng::Component* host, eng::Task task);
  // A failure callback that logs line as an error line (a step's own line after the call's).
  static std::function<void()> ErrorLine(const char* line) {
    return [line] { eng::Log::Error(line); };
  }

  // The judgement of a finished request, with its error line.
  static bool Judge(const ServerRequest& request);

  // The record as JSON text with its "token" left out, for log lines.
  template <class T>
  static std::string WithoutToken(const T& record, bool indented = false) {
    eng::json::Document json = eng::json::ToJson(record);
    if (json.is_object()) json.erase("token");
    return indented ? eng::json::DumpIndented(json) : json.dump();
  }

 private:
  static std::string HostOrEmpty();
};
