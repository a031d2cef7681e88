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

  // A street record of the list reply.
  static std::string StreetRecord(const std::string& id, const std::string& owner, int x) {
    return R"({"_id":")" + id + R"(","owner":")" + owner + R"(","position":{"x":)" + std::to_string(x) + R"(,"y":1}})";
  }
  // Empty catalogues, cities, regions and buildings: the world loading runs on to the streets.
  void AnswerEmptyCatalogues() {
    _server.Answer("/perk/list", ScriptedTransport::Ok(R"({"perks":[]})"));
    _server.Answer("/buildType/list", ScriptedTransport::Ok(R"({"buildTypes":[]})"));
    _server.Answer("/city/list", ScriptedTransport::Ok(R"({"cities":[],"total":0})"));
    _server.Answer("/region/list", ScriptedTransport::Ok(R"({"regions":[],"total":0})"));
    _server.Answer("/build/list", ScriptedTransport::Ok(R"({"builds":[],"total":0})"));
  }
  // The player u1 on slot 1 and "other" on slot 2, each with security 1.
  void AnswerTwoStreets() {
    _server.Answer("/street/list", ScriptedTransport::Ok(R"({"streets":[)" + StreetRecord("s1", "u1", 1) + "," +
                                                         StreetRecord("s2", "other", 2) + R"(],"total":2})"));
    _server.Answer("/street/s1/security", ScriptedTransport::Ok(R"({"security":1})"));
    _server.Answer("/street/s2/security", ScriptedTransport::Ok(R"({"security":1})"));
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
