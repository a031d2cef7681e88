#pragma once
// A scripted game server for unit tests: installed as the request transport while it lives, it answers
// each path with canned replies (a body, a network error, or never) and records every request.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/net/request_transport.h"

namespace test {

class ScriptedTransport {
 public:
  struct Reply {
    enum class Kind { Body, NoResponse, Never };
    Kind kind = Kind::Body;
    std::string text;  // the body, or the error of a network failure
    int frames = 0;    // frames after sending until the reply is there
    long status = 200; // the HTTP status of a body
  };
  struct Sent {
    ServerRequest::Method method;
    std::string url;
    std::string path;  // the url without scheme and host
    std::string body;
    ServerRequest::Headers headers;
  };

  static Reply Body(std::string body, int frames = 0, long status = 200) {
    return {Reply::Kind::Body, std::move(body), frames, status};
  }
  static Reply NoResponse(std::string error = "Cannot connect to destination host", int frames = 0) {
    return {Reply::Kind::NoResponse, std::move(error), frames};
  }
  static Reply Never() { return {Reply::Kind::Never, {}, 0}; }
  // {"status":"ok","data":data,"timestamp":timestamp}
  static Reply Ok(const std::string& dataJson = "{}", long long timestamp = 1000, int frames = 0);
  // {"status":"error","error":error,"timestamp":1000}
  static Reply Error(const std::string& error, int frames = 0);

  ScriptedTransport();
  ~ScriptedTransport();
  ScriptedTransport(const ScriptedTransport&) = delete;
  ScriptedTransport& operator=(const ScriptedTransport&) = delete;

  // Replies to path are given in the order they were added; the last one repeats. A path without replies
  // gets a network failure.
  void Answer(const std::string& path, Reply reply);

  const std::vector<Sent>& Requests() const;
  std::vector<Sent> RequestsTo(const std::string& path) const;
  // Requests sent whose reply has not arrived yet.
  int InFlight() const;

  struct State;

 private:
  std::shared_ptr<State> _state;
  std::unique_ptr<RequestTransport> _previous;
};

}  // namespace test
