#include "bench/startup/recording_transport.h"

#include <chrono>

#include "engine/core/main_thread.h"

RecordingTransport& RecordingTransport::Wrap() {
  RequestTransport::Current();  // makes the default transport when none was installed
  std::unique_ptr<RecordingTransport> recorder(new RecordingTransport(RequestTransport::Install(nullptr)));
  RecordingTransport& installed = *recorder;
  RequestTransport::Install(std::move(recorder));
  return installed;
}

std::unique_ptr<ServerRequest> RecordingTransport::Create(ServerRequest::Method method, std::string url, std::string body,
                                                          ServerRequest::Headers headers) {
  _calls.push_back({method, url, body, headers});
  return _inner->Create(method, std::move(url), std::move(body), std::move(headers));
}

RecordingTransport::Replay RecordingTransport::Send(const std::vector<Call>& calls) {
  Replay replay;
  const auto start = std::chrono::steady_clock::now();
  for (const Call& call : calls) {
    auto request = _inner->Create(call.method, call.url, call.body, call.headers);
    request->Send();
    while (!request->isDone()) eng::MainThread::Drain();
    if (request->GetResult() != ServerRequest::Result::Response && replay.error.empty())
      replay.error = request->Url() + ": " + request->Error();
  }
  replay.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return replay;
}
