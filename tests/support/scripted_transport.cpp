/*
 * Plays a game server from a script held in one State object, which the test's ScriptedTransport,
 * the installed transport and its requests share. Answer() queues replies by path; Create() wraps
 * a call in a request; Send() takes the next reply and records the request in one step. Nothing
 * runs in the background: a request works out its result from the engine's frame counter whenever
 * it is asked. Shared ownership keeps State valid for a request that outlives the
 * ScriptedTransport.
 */
#include "tests/support/scripted_transport.h"

#include <deque>
#include <optional>

#include "engine/core/time.h"

namespace test {

struct ScriptedTransport::State {
  struct Script {
    std::deque<Reply> next;
    std::optional<Reply> last;
  };
  std::map<std::string, Script> replies;
  std::vector<Sent> sent;
  std::vector<std::weak_ptr<bool>> pending;  // done flags of requests in flight

  // Moves the front reply into last and returns a copy, so the final one repeats: with A and B
  // queued, three calls give A, B, B. A reply queued later takes over from the repetition.
  Reply Take(const std::string& path) {
    auto it = replies.find(path);
    if (it == replies.end()) return NoResponse("no scripted reply for " + path);
    Script& script = it->second;
    if (!script.next.empty()) {
      script.last = std::move(script.next.front());
      script.next.pop_front();
    }
    return script.last ? *script.last : NoResponse("no scripted reply for " + path);
  }
};

namespace {

std::string PathOf(const std::string& url) {
  size_t scheme = url.find("://");
  size_t start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return start == std::string::npos ? "/" : url.substr(start);
}

class ScriptedRequest : public ServerRequest {
 public:
  ScriptedRequest(std::shared_ptr<ScriptedTransport::State> state, ScriptedTransport::Sent sent)
      : _state(std::move(state)), _sent(std::move(sent)) {}

  void Send() override {
    // A second Send() must not use up another scripted reply or be recorded twice.
    if (_sentFrame >= 0) return;
    _sentFrame = eng::Time::frameCount();
    _reply = _state->Take(_sent.path);
    _state->sent.push_back(_sent);
    _state->pending.push_back(_inFlight);
  }
  bool isDone() const override { return GetResult() != Result::Pending; }
  // Clears the in-flight flag when a poll finds the reply due, so InFlight() counts a request
  // until its result is asked for.
  Result GetResult() const override {
    if (_sentFrame < 0 || _reply.kind == ScriptedTransport::Reply::Kind::Never) return Result::Pending;
    // With frames = 2 and a send in frame 10, frames 10 and 11 are pending and 12 has the reply; 0
    // answers in the frame of the send.
    if (eng::Time::frameCount() < _sentFrame + _reply.frames) return Result::Pending;
    *_inFlight = false;
    return _reply.kind == ScriptedTransport::Reply::Kind::Body ? Result::Response : Result::NoResponse;
  }
  const std::string& Body() const override { return _reply.kind == ScriptedTransport::Reply::Kind::Body ? _reply.text : _empty; }
  const std::string& Error() const override { return _reply.kind == ScriptedTransport::Reply::Kind::NoResponse ? _reply.text : _empty; }
  const std::string& Url() const override { return _sent.url; }
  long StatusCode() const override { return GetResult() == Result::Response ? _reply.status : 0; }

 private:
  std::shared_ptr<ScriptedTransport::State> _state;
  ScriptedTransport::Sent _sent;
  ScriptedTransport::Reply _reply;
  // -1 marks a request not sent yet, which stays pending.
  int64_t _sentFrame = -1;
  std::shared_ptr<bool> _inFlight = std::make_shared<bool>(true);
  // Gives Body() and Error() something that outlives the call to return by reference.
  std::string _empty;
};

class Transport : public RequestTransport {
 public:
  explicit Transport(std::shared_ptr<ScriptedTransport::State> state) : _state(std::move(state)) {}
  std::unique_ptr<ServerRequest> Create(ServerRequest::Method method, std::string url, std::string body,
                                        ServerRequest::Headers headers) override {
    // Taken before the url is moved into the record.
    std::string path = PathOf(url);
    return std::make_unique<ScriptedRequest>(
        _state, ScriptedTransport::Sent{method, std::move(url), std::move(path), std::move(body), std::move(headers)});
  }

 private:
  std::shared_ptr<ScriptedTransport::State> _state;
};

}  // namespace

// dataJson goes in as it is, so it must be valid JSON itself.
ScriptedTransport::Reply ScriptedTransport::Ok(const std::string& dataJson, long long timestamp, int frames) {
  return Body(R"({"status":"ok","data":)" + dataJson + R"(,"timestamp":)" + std::to_string(timestamp) + "}", frames);
}

ScriptedTransport::Reply ScriptedTransport::Error(const std::string& error, int frames) {
  return Body(R"({"status":"error","error":")" + error + R"(","timestamp":1000})", frames);
}

ScriptedTransport::ScriptedTransport() : _state(std::make_shared<State>()) {
  _previous = RequestTransport::Install(std::make_unique<Transport>(_state));
}

// Puts the earlier transport back, so nested instances must end in reverse order of creation.
ScriptedTransport::~ScriptedTransport() { RequestTransport::Install(std::move(_previous)); }

void ScriptedTransport::Answer(const std::string& path, Reply reply) {
  _state->replies[path].next.push_back(std::move(reply));
}

const std::vector<ScriptedTransport::Sent>& ScriptedTransport::Requests() const { return _state->sent; }

std::vector<ScriptedTransport::Sent> ScriptedTransport::RequestsTo(const std::string& path) const {
  std::vector<Sent> matching;
  for (const auto& sent : _state->sent)
    if (sent.path == path) matching.push_back(sent);
  return matching;
}

int ScriptedTransport::InFlight() const {
  int count = 0;
  // A request destroyed early leaves an expired pointer, which does not count.
  for (const auto& flag : _state->pending)
    if (auto alive = flag.lock(); alive && *alive) ++count;
  return count;
}

}  // namespace test
