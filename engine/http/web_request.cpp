/*
 * Checks the address on the main thread, hands the transfer to the HTTP worker and brings the
 * outcome back with MainThread::Post. The request and the posted closure share one State, so an
 * outcome that arrives late still has a place to land. It is taken only while that state is
 * Pending, so an abort that ran first stands.
 */
#include "engine/http/web_request.h"

#include "engine/core/main_thread.h"
#include "engine/core/settings.h"
#include "engine/http/http_worker.h"
#include "engine/http/tls_trust.h"
#include "engine/http/url.h"

namespace eng {
namespace {
// The cast cuts off what is below a millisecond: 0.25 gives 250, 0.0004 gives 0.
long Milliseconds(const char* key, double fallbackSeconds) {
  return static_cast<long>(Settings::GetNumber(key, fallbackSeconds) * 1000.0);
}
}  // namespace

WebRequest::WebRequest(Method method, std::string url, std::string body, Headers headers)
    : _method(method), _url(std::move(url)), _body(std::move(body)), _headers(std::move(headers)) {}

WebRequest::~WebRequest() { Abort(); }

void WebRequest::Send() {
  if (_sent) return;
  _sent = true;
  auto url = Url::Parse(_url);
  if (!url || (url->scheme != "http" && url->scheme != "https")) return Fail("not an http(s) address: " + _url);
  if (!url->Secure() && !url->IsLoopback()) return Fail("plain http is allowed only to loopback hosts: " + _url);

  HttpTransfer transfer{_method == Method::Post ? "POST" : "GET", _url, _body, _headers,
                        Milliseconds("net.connect_timeout", 15), Milliseconds("net.timeout", 60),
                        TlsTrust::ExtraCaFile(),
                        static_cast<size_t>(Settings::GetNumber("net.max_reply_bytes", kDefaultMaxReplyBytes)),
                        !url->Secure() || url->IsLoopback()};
  // Captures the shared state and not this, because the request may be destroyed before the worker
  // reports.
  _transfer = HttpWorker::Instance().Start(std::move(transfer), [state = _state](HttpOutcome outcome) {
    MainThread::Post([state, outcome = std::move(outcome)]() mutable {
      if (state->result != Result::Pending) return;  // aborted meanwhile
      state->result = outcome.responded ? Result::Response : Result::NoResponse;
      state->status = outcome.status;
      state->body = std::move(outcome.body);
      state->error = std::move(outcome.error);
    });
  });
}

void WebRequest::Abort() {
  // Lets the destructor abort a finished request without touching its result. _transfer is still 0
  // when Send started nothing.
  if (_state->result != Result::Pending) return;
  _state->result = Result::Aborted;
  _state->error = "aborted";
  if (_transfer) HttpWorker::Instance().Cancel(_transfer);
}

void WebRequest::Fail(std::string error) {
  _state->result = Result::NoResponse;
  _state->error = std::move(error);
}

}  // namespace eng
