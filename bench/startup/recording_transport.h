#pragma once
// A request transport that keeps every request made through it (in memory only: bodies hold tokens) and
// hands it on to the transport it wraps; the kept requests can be sent again back to back.
#include <memory>
#include <string>
#include <vector>

#include "core/net/request_transport.h"

class RecordingTransport : public RequestTransport {
 public:
  struct Call {
    ServerRequest::Method method;
    std::string url;
    std::string body;
    ServerRequest::Headers headers;
  };
  struct Replay {
    double seconds = 0;
    std::string error;  // the first request that got no HTTP response; empty when all did
  };

  // Installs a recorder around the installed transport; it stays installed.
  static RecordingTransport& Wrap();

  std::unique_ptr<ServerRequest> Create(ServerRequest::Method method, std::string url, std::string body,
                                        ServerRequest::Headers headers) override;

  const std::vector<Call>& Calls() const { return _calls; }
  void Clear() { _calls.clear(); }
  // Sends the calls one after another through the wrapped transport, each as soon as the one before has its
  // reply, draining the main-thread queue in a tight loop; the wall time from the first send to the last
  // reply.
  Replay Send(const std::vector<Call>& calls);

 private:
  explicit RecordingTransport(std::unique_ptr<RequestTransport> inner) : _inner(std::move(inner)) {}

  std::unique_ptr<RequestTransport> _inner;
  std::vector<Call> _calls;
};
