#pragma once
// The HTTP transport of the game-server calls, behind an interface so that tests can script the server.
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One request: sent once, then polled once per frame until it is done.
class ServerRequest {
 public:
  enum class Method { Get, Post };
  enum class Result {
    Pending,     // not sent, or running
    NoResponse,  // no HTTP response at all; see Error()
    Response,    // an HTTP response of any status; see Body()
    Aborted,
  };
  using Headers = std::vector<std::pair<std::string, std::string>>;

  virtual ~ServerRequest() = default;
  virtual void Send() = 0;
  virtual bool isDone() const = 0;
  virtual Result GetResult() const = 0;
  virtual const std::string& Body() const = 0;
  virtual const std::string& Error() const = 0;
  virtual const std::string& Url() const = 0;
  // The HTTP status of a Response; 0 otherwise.
  virtual long StatusCode() const = 0;
};

class RequestTransport {
 public:
  virtual ~RequestTransport() = default;
  virtual std::unique_ptr<ServerRequest> Create(ServerRequest::Method method, std::string url, std::string body,
                                                ServerRequest::Headers headers) = 0;

  // The transport in use: the HTTP client unless another one was installed.
  static RequestTransport& Current();
  // Installs a transport (none: back to the HTTP client); returns the previous one.
  static std::unique_ptr<RequestTransport> Install(std::unique_ptr<RequestTransport> transport);
};
