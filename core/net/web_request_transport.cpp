/*
 * Adapts the engine's HTTP request to the ServerRequest interface, so that callers depend on
 * neither its type nor its enums. Create only builds the request; nothing is sent until the caller
 * calls Send.
 */
#include "core/net/web_request_transport.h"

#include "engine/http/web_request.h"

namespace {
class WebServerRequest : public ServerRequest {
 public:
  WebServerRequest(Method method, std::string url, std::string body, Headers headers)
      : _request(method == Method::Post ? eng::WebRequest::Method::Post : eng::WebRequest::Method::Get, std::move(url),
                 std::move(body), std::move(headers)) {}

  void Send() override { _request.Send(); }
  bool isDone() const override { return _request.isDone(); }
  Result GetResult() const override {
    // Without a default case the compiler can warn when the engine's enum gains a value. A value
    // outside the listed ones falls through to Aborted.
    switch (_request.GetResult()) {
      case eng::WebRequest::Result::Pending: return Result::Pending;
      case eng::WebRequest::Result::NoResponse: return Result::NoResponse;
      case eng::WebRequest::Result::Response: return Result::Response;
      case eng::WebRequest::Result::Aborted: return Result::Aborted;
    }
    return Result::Aborted;
  }
  const std::string& Body() const override { return _request.Body(); }
  const std::string& Error() const override { return _request.Error(); }
  const std::string& Url() const override { return _request.Url(); }
  long StatusCode() const override { return _request.StatusCode(); }

 private:
  // Held by value, so it ends with this object; copy any text obtained through Body, Error or Url
  // that must last longer.
  eng::WebRequest _request;
};
}  // namespace

std::unique_ptr<ServerRequest> WebRequestTransport::Create(ServerRequest::Method method, std::string url,
                                                           std::string body, ServerRequest::Headers headers) {
  return std::make_unique<WebServerRequest>(method, std::move(url), std::move(body), std::move(headers));
}
