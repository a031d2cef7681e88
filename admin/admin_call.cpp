/*
 * Starts admin calls on a host component and judges their replies. Judge checks in a fixed order:
 * a response arrived, its body parses, its status is not "error".
 */
#include "admin/admin_call.h"

#include "admin/admin_settings.h"
#include "core/net/status.h"
#include "engine/json/json_read.h"

std::string AdminCall::HostOrEmpty() { return AdminSettings::Host(); }

void AdminCall::Start(eng::Component* host, eng::Task task) {
  if (!host) {
    eng::Log::Error("Admin call without a host component is dropped");
    return;
  }
  // The task moves into the host's coroutine, so the caller has nothing left to await.
  host->StartCoroutine(std::move(task));
}

bool AdminCall::Judge(const ServerRequest& request) {
  if (request.GetResult() != ServerRequest::Result::Response) {
    eng::Log::Error("Admin call " + request.Url() + " got no reply: " + request.Error());
    return false;
  }
  const eng::json::ParsedText body(request.Body());
  Status::SimpleStatus simple;
  if (!body.Read(simple)) {
    eng::Log::Error("Admin call " + request.Url() + " got a reply that is not JSON (HTTP " +
                    std::to_string(request.StatusCode()) + ")");
    return false;
  }
  if (simple.status == "error") {
    // The same parsed body is read again into the fuller record, which adds the error text for the
    // log line.
    Status::ErrorStatus error;
    body.Read(error);
    eng::Log::Error(error.status + ": " + error.error);
    return false;
  }
  return true;
}
