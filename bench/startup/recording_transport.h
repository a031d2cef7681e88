#pragma once
// A request transport that keeps every request made through it (in memory only: bodies hold tokens) with
// when it was sent and when the client first saw it done, and hands it on to the transport it wraps; the
// kept requests can be sent again back to back.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/net/request_transport.h"

class RecordingTransport : public RequestTransport {
 public:
  using Clock = std::chrono::steady_clock;
  struct Call {
    ServerRequest::Method method;
    std::string url;
    std::string body;
    ServerRequest::Headers headers;
    Clock::time_point sent{};  // unset until sent
    Clock::time_point seen{};  // the first poll that found it done; unset until then
  };
  struct Replay {
    double seconds = 0;
    std::string error;  // the first request that got no HTTP response or no success; empty when all succeeded
  };

  // Installs a recorder around the installed transport; it stays installed.
  static RecordingTransport& Wrap();

  std::unique_ptr<ServerRequest> Create(ServerRequest::Method method, std::string url, std::string body,
                                        ServerRequest::Headers headers) override;

  const std::vector<Call>& Calls() const { return _calls; }
  // Forgets the kept requests; requests made before no longer note their times.
  void Clear();
  // Sends the calls one after another through the wrapped transport, each as soon as the one before has its
  // reply, draining the main-thread queue in a tight loop; the wall time from the first send to the last
  // reply. Each reply must be a success, as it was when the client sent it.
  Replay Send(const std::vector<Call>& calls);

 private:
  class TimedRequest;
  explicit RecordingTransport(std::unique_ptr<RequestTransport> inner) : _inner(std::move(inner)) {}

  std::unique_ptr<RequestTransport> _inner;
  std::vector<Call> _calls;
  unsigned _generation = 0;  // counts Clear calls
};
