#pragma once
// The server test of a debug scene: when the scene starts it posts a test sign-up form to the game API
// host and logs the answer. The host is the setting "servertest.host" (by default the client's API
// address); the form's values are "servertest.login", "servertest.password" and "servertest.name".
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/task.h"
#include "engine/http/web_request.h"

class TarvosaServerTest : public eng::Component {
 public:
  static std::string ServerUrl();
  static std::string FormLogin();
  static std::string FormPassword();
  static std::string FormName();

  void Start() override;
  // Asks the server for an API key; nothing starts it.
  eng::Task StartNone();

 private:
  eng::Task SignUpRoutine();
  static eng::Task Exchange(std::unique_ptr<eng::WebRequest> request);
};
