/*
 * Gives the admin tests a known starting state and lets them check the traffic they cause. SetUp
 * writes the four admin settings, reloads AdminSettings and clears the static state of the sign-in
 * and of both editors before it creates the scene objects. A test then queues replies on server,
 * makes its calls with host where one is needed, runs frames, and reads the result through Paths,
 * BodyOf and Token. TearDown takes the settings away again.
 */
#pragma once
// A scene with the request queue and a host for the admin calls, the admin settings pointed at a scripted
// server, and helpers to read what was sent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/admin_login_controller.h"
#include "admin/admin_settings.h"
#include "admin/build_editor.h"
#include "admin/perk_editor.h"
#include "core/net/network_response_queue.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/json/record.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scripted_transport.h"

namespace test {

inline constexpr const char* kAdminHost = "https://admin.test";
inline constexpr const char* kAdminPassword = "pw-Secret-42";

// Counts calls of a callback.
struct Counter {
  int calls = 0;
  // The returned function holds a pointer to this counter, so the counter must outlive the call it
  // is given to.
  std::function<void()> Fn() {
    return [this] { ++calls; };
  }
};

class AdminTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A path that does not exist, so that a settings file on the machine cannot supply values to a
    // test.
    eng::Settings::Set("admin.settings_file", "/nonexistent/admin.conf");
    eng::Settings::Set("admin.login", "designer");
    eng::Settings::Set("admin.password", kAdminPassword);
    eng::Settings::Set("admin.host", kAdminHost);
    AdminSettings::Reload();
    AdminLoginController::ResetForTests();
    PerkEditor::ResetForTests();
    BuildEditor::ResetForTests();
    eng::GameObject::Create("Network")->AddComponent<NetworkResponseQueue>();
    host = eng::GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override {
    EngineTest::TearDown();
    for (const char* key : {"admin.settings_file", "admin.login", "admin.password", "admin.host"})
      eng::Settings::Unset(key);
    // Comes after the keys are unset, so that nothing read from a test's settings file is carried
    // into the next test.
    AdminSettings::Reload();
  }

  // {"status":"ok","data":{"login":"designer","token":token},...}
  static ScriptedTransport::Reply SignIn(const std::string& token, int frames = 0) {
    // The token is pasted into the JSON as it is, so it must not hold a quote or a backslash.
    return ScriptedTransport::Ok(R"({"login":"designer","token":")" + token + R"("})", 1000, frames);
  }
  // Paths sent, in order.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& sent : server.Requests()) paths.push_back(sent.path);
    return paths;
  }
  static eng::json::Document BodyOf(const ScriptedTransport::Sent& sent) { return eng::json::Document::parse(sent.body); }
  static std::string Token() { return std::string(AdminLoginController::Token().Text()); }

  struct Host : eng::Component {};
  ScriptedTransport server;
  Host* host = nullptr;
};

}  // namespace test
