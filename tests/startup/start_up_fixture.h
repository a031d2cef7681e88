#pragma once
// The start-up sequence against the scripted game server, with the platform stand-ins ready and the
// privacy policy accepted unless a test says otherwise.
#include <string>

#include "core/account/main_splash_screen.h"
#include "core/account/pop_up_policy_sign.h"
#include "core/services/my_iap_manager.h"
#include "core/services/push_manager.h"
#include "engine/prefs/player_prefs.h"
#include "session/start_up_sequence.h"
#include "tests/account/account_fixture.h"

namespace test {

class StartUpTest : public AccountTest {
 protected:
  void SetUp() override {
    NetworkController::InitProcess = StartUpSequence::Run;
    StartUpSequence::ResetForTests();
    AccountTest::SetUp();
    PushManager::IsReady = true;
    PushManager::Token = "push-token";
    MyIAPManager::NeverInitializes = false;
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    ScriptWorldLoading();
  }
  // The world loading after the settings; by default it stops at its first stage.
  virtual void ScriptWorldLoading() { _server.Answer("/perk/list", ScriptedTransport::Never()); }
  void TearDown() override {
    // The start-up events are static: drop what the test added.
    NetworkController::OnUnitCreated.RemoveAll();
    NetworkController::OnLoginDone.RemoveAll();
    PushManager::IsReady = false;
    PushManager::Token.reset();
    AccountTest::TearDown();
    NetworkController::InitProcess = nullptr;
  }

  // Replies to a path come in the order they were scripted.
  void AnswerSignIn() { _server.Answer("/user/signin", ScriptedTransport::Ok(ProfileData())); }
  void AnswerSettingsVersion(const std::string& versionJson) {
    std::string data = versionJson.empty() ? "{}" : R"({"version":)" + versionJson + "}";
    _server.Answer("/settings/list", ScriptedTransport::Ok(data));
  }

  static std::string SplashMessage() {
    return MainSplashScreen::Instance && MainSplashScreen::Instance->_textArea ? MainSplashScreen::Instance->_textArea->text()
                                                                                : "none";
  }
  size_t SentTo(const std::string& path) const { return _server.RequestsTo(path).size(); }
};

}  // namespace test
