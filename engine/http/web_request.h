#pragma once
// One HTTP request with a raw body and a reply buffered in memory. Made, sent and read on the main thread;
// the transfer runs on the HTTP worker and its result arrives with the next MainThread::Drain. Destroying
// the request aborts its transfer.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class WebRequest {
 public:
  enum class Method { Get, Post };
  enum class Result {
    Pending,     // not sent, or running
    NoResponse,  // no HTTP response: refused, name resolution, TLS failure, timeout; see Error()
    Response,    // an HTTP response of any status; see StatusCode() and Body()
    Aborted,
  };
  using Headers = std::vector<std::pair<std::string, std::string>>;

  // Timeouts come from the settings "net.connect_timeout" (15 s) and "net.timeout" (60 s), extra trust
  // from "net.ca_file". Plain http is refused for hosts other than loopback ones; loopback and plain http
  // never go through a proxy. A reply body longer than "net.max_reply_bytes" (32 MB) is dropped: the
  // request ends as a Response with an empty body and the reason in Error().
  static constexpr double kDefaultMaxReplyBytes = 32.0 * 1024 * 1024;
  WebRequest(Method method, std::string url, std::string body, Headers headers = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Starts the transfer; a second call does nothing.
  void Send();
  void Abort();

  // True once the request has a result (or was aborted).
  bool isDone() const { return _state->result != Result::Pending; }
  Result GetResult() const { return _state->result; }
  bool HasResponse() const { return _state->result == Result::Response; }
  long StatusCode() const { return _state->status; }
  const std::string& Body() const { return _state->body; }
  const std::string& Error() const { return _state->error; }
  const std::string& Url() const { return _url; }

 private:
  // Touched only on the main thread; the worker's result is posted to it.
  struct State {
    Result result = Result::Pending;
    long status = 0;
    std::string body;
    std::string error;
  };

  void Fail(std::string error);

  Method _method;
  std::string _url;
  std::string _body;
  Headers _headers;
  std::shared_ptr<State> _state = std::make_shared<State>();
  bool _sent = false;
  uint64_t _transfer = 0;
};

}  // namespace eng
