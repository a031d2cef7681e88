/*
 * Posts hand-built forms to the game API and logs what comes back. Both routines wait one frame,
 * fill a WebForm, wrap it in a POST request and pass that to Exchange, which owns it until the
 * answer is logged.
 */
#include "admin/tarvosa_server_test.h"

#include "admin/web_form.h"
#include "core/net/request_controller.h"
#include "core/services/system_info.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"

std::string TarvosaServerTest::ServerUrl() {
  // Trailing slashes are cut because the callers append paths that begin with one: "host//"
  // becomes "host", then "host/user/signup".
  std::string url = eng::Settings::Get("servertest.host", RequestController::ServerPath());
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}
std::string TarvosaServerTest::FormLogin() { return eng::Settings::Get("servertest.login", "someLogin4"); }
std::string TarvosaServerTest::FormPassword() { return eng::Settings::Get("servertest.password", "boatLime8"); }
std::string TarvosaServerTest::FormName() { return eng::Settings::Get("servertest.name", "someName4"); }

void TarvosaServerTest::Start() { StartCoroutine(SignUpRoutine()); }

eng::Task TarvosaServerTest::SignUpRoutine() {
  co_await eng::NextFrame();
  WebForm form;
  form.AddField("login", FormLogin());
  form.AddField("password", FormPassword());
  form.AddField("name", FormName());
  eng::WebRequest::Headers headers{{"Content-Type", WebForm::kContentType}};
  auto request = std::make_unique<eng::WebRequest>(eng::WebRequest::Method::Post, ServerUrl() + "/user/signup",
                                                   form.Body(), std::move(headers));
  co_await Exchange(std::move(request));
}

eng::Task TarvosaServerTest::StartNone() {
  co_await eng::NextFrame();
  WebForm form;
  form.AddField("token", SystemInfo::DeviceUniqueIdentifier());
  form.AddField("os", "web");
  form.AddField("expiration", "1893456000");
  eng::WebRequest::Headers headers{{"Content-Type", WebForm::kContentType}, {"ApiKey", ""}};
  auto request = std::make_unique<eng::WebRequest>(eng::WebRequest::Method::Post, ServerUrl() + "/key/create",
                                                   form.Body(), std::move(headers));
  co_await Exchange(std::move(request));
}

// Taking ownership keeps the request in this coroutine's frame, so the raw pointer used by the
// wait stays valid until the logging is over.
eng::Task TarvosaServerTest::Exchange(std::unique_ptr<eng::WebRequest> request) {
  request->Send();
  eng::WebRequest* sent = request.get();
  eng::WaitUntil done([sent] { return sent->isDone(); });
  co_await done;
  // The reply is redacted before it reaches the log. Both lines are written whatever the outcome,
  // so the error line can be empty.
  eng::Log::Info(DebugC::Redacted(request->Body()));
  eng::Log::Info(request->Error());
}
