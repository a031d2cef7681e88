/*
 * Stands in front of the installed transport, keeps a copy of each request created through it with
 * its times, and can send such a list again. Requests refer to their entry in the shared list by
 * index and generation, so Clear can empty the list while some are still running.
 */
#include "bench/startup/recording_transport.h"

#include "core/net/status.h"
#include "engine/core/main_thread.h"
#include "engine/json/json_read.h"

// Notes the times of its call while the recorder still keeps it.
class RecordingTransport::TimedRequest : public ServerRequest {
 public:
  // Create adds the entry first, so the last index is this request's own.
  TimedRequest(std::unique_ptr<ServerRequest> inner, RecordingTransport& owner)
      : _inner(std::move(inner)), _owner(owner), _generation(owner._generation), _index(owner._calls.size() - 1) {}

  void Send() override {
    if (Call* call = Kept()) call->sent = Clock::now();
    _inner->Send();
  }
  // Notes when a caller first found the request done, which may be later than the reply's arrival.
  bool isDone() const override {
    const bool done = _inner->isDone();
    if (done && !_seen) {
      _seen = true;
      if (Call* call = Kept()) call->seen = Clock::now();
    }
    return done;
  }
  Result GetResult() const override { return _inner->GetResult(); }
  const std::string& Body() const override { return _inner->Body(); }
  const std::string& Error() const override { return _inner->Error(); }
  const std::string& Url() const override { return _inner->Url(); }
  long StatusCode() const override { return _inner->StatusCode(); }

 private:
  // An index survives the list's growth, where a pointer might not. After Clear the generations
  // differ, so an old request cannot write into a new entry.
  Call* Kept() const { return _owner._generation == _generation ? &_owner._calls[_index] : nullptr; }

  std::unique_ptr<ServerRequest> _inner;
  RecordingTransport& _owner;
  unsigned _generation;
  size_t _index;
  mutable bool _seen = false;
};

RecordingTransport& RecordingTransport::Wrap() {
  RequestTransport::Current();  // makes the default transport when none was installed
  std::unique_ptr<RecordingTransport> recorder(new RecordingTransport(RequestTransport::Install(nullptr)));
  // Taken before the move below empties the pointer.
  RecordingTransport& installed = *recorder;
  RequestTransport::Install(std::move(recorder));
  return installed;
}

std::unique_ptr<ServerRequest> RecordingTransport::Create(ServerRequest::Method method, std::string url, std::string body,
                                                          ServerRequest::Headers headers) {
  // Copies are stored before the originals are moved on.
  _calls.push_back({method, url, body, headers});
  return std::make_unique<TimedRequest>(_inner->Create(method, std::move(url), std::move(body), std::move(headers)),
                                        *this);
}

void RecordingTransport::Clear() {
  _calls.clear();
  ++_generation;
}

// Sends one call at a time through the inner transport, so a replay records nothing.
RecordingTransport::Replay RecordingTransport::Send(const std::vector<Call>& calls) {
  Replay replay;
  Clock::duration checking{};  // reading the replies' status is not part of the floor
  const auto start = Clock::now();
  for (const Call& call : calls) {
    auto request = _inner->Create(call.method, call.url, call.body, call.headers);
    request->Send();
    while (!request->isDone()) eng::MainThread::Drain();
    // After the first error the remaining calls are still sent, but no longer checked.
    if (!replay.error.empty()) continue;
    const auto check = Clock::now();
    Status::SimpleStatus status;
    if (request->GetResult() != ServerRequest::Result::Response)
      replay.error = request->Url() + ": " + request->Error();
    else if (!eng::json::ParsedText(request->Body()).Read(status) || status.status != "ok")
      replay.error = request->Url() + " answered " + request->Body().substr(0, 200);
    checking += Clock::now() - check;
  }
  replay.seconds = std::chrono::duration<double>(Clock::now() - start - checking).count();
  return replay;
}
