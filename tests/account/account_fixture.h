#pragma once
// Client-core tests against the scripted game server: a scene with the network controller and the request
// queue, the dialog templates and texts, a fresh preferences folder and an empty profile.
#include <gtest/gtest.h>

#include <string>

#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scripted_transport.h"

namespace test {

inline constexpr const char* kDeviceId = "device-7";
inline constexpr const char* kDeviceLogin = "device-71990";
inline constexpr const char* kDevicePassword = "device-71990_MockSigilKey";

// A profile reply with the given data fields added to an id and a token.
inline std::string ProfileData(const std::string& extraFields = "") {
  std::string data = R"({"_id":"u1","login":"device-71990","name":"Corp","token":"secret-token","level":3)";
  if (!extraFields.empty()) data += "," + extraFields;
  return data + "}";
}

class AccountTest : public eng::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::Settings::Set("device.id", kDeviceId);
    eng::Settings::Set("server.api", "https://game.test");
    test::PrepareClient();
    test::LoadNetworkScene();
  }
  void TearDown() override {
    EngineTest::TearDown();
    eng::Settings::Unset("device.id");
    eng::Settings::Unset("server.api");
  }

  // The text of the dialog that is open, or "none".
  static std::string OpenDialog() {
    YesNoDialog* dialog = YesNoDialog::GetSomeInstance();
    return dialog && dialog->_descTextArea ? dialog->_descTextArea->text() : "none";
  }
  static int OpenDialogs() {
    return static_cast<int>(eng::GameObject::FindObjectsOfType<YesNoDialog>().size());
  }

  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
};

// Counts calls of a callback.
struct Counter {
  int calls = 0;
  Callback Fn() {
    return [this] { ++calls; };
  }
};

}  // namespace test
