#pragma once
// The building screens against the local game server: a started client with the main HUD up and the realtime
// channel connected, buildings placed through the control interface and the screens opened as the map input does.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/main_perking_hud.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/game_server_fixture.h"
#include "tests/support/scene_builder.h"
#include "world/build_point.h"

namespace test {

class BuildingScreensE2E : public GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    eng::ui::Screen::SetSize(1080, 1920);
    eng::Settings::Set("device.id", "screens-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    if (PlayerLevel() > 1) {
      // The device's player exists already at that level, so that the start-up signs him in.
      auto made = Server().Control("/_control/players", {{"login", LoginController::DeviceLogin()},
                                                         {"password", LoginController::DevicePassword()}, {"level", PlayerLevel()}});
      ASSERT_EQ(made.value("status", ""), "ok") << made.dump();
    }
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    SceneBuilder().Network({.startUp = true, .realtime = true}).City().BackKey().Load();
    ASSERT_TRUE(RunUntil([] { return MainMainHUD::Instance && WebSocketController::Instance &&
                                      WebSocketController::Instance->IsConnected(); },
                         std::chrono::seconds(30)));
    for (int i = 0; i < 10; ++i) eng::Engine::Frame(1.0 / 60);
  }
  void TearDown() override {
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    GameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  // The level of the device's player on the server.
  virtual int PlayerLevel() const { return 1; }

  // A started farm of owner made on the server; its id once the pushed record stands on its point.
  std::string PlaceFarm(const std::string& owner, int y, bool onPoint = true) { return Place(owner, "farm", y, onPoint); }
  // A building of typeId made on the server with 4 units in stock (and extra fields); its id once the pushed
  // record stands on its point, or is in the building map when onPoint is false.
  std::string Place(const std::string& owner, const std::string& typeId, int y, bool onPoint = true,
                    const eng::json::Document& extra = eng::json::Document::object()) {
    eng::json::Document body{{"owner", owner}, {"typeId", typeId}, {"position", {{"x", 1}, {"y", y}}},
                             {"producedCount", 4}};
    body.update(extra);
    auto reply = Server().Control("/_control/builds", body);
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    std::string id = reply["data"].value("_id", std::string());
    EXPECT_TRUE(RunUntil([id, onPoint] {
      return onPoint ? BuildPoint::GetBuildPointByBuildInstanceId(id) != nullptr : BuildsController::AllBuilds.Find(id) != nullptr;
    }));
    return id;
  }
  static bool PressDialog(const std::string& label) {
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>())
      for (const YesNoDialog::ActionButton* slot : {&dialog->_yesButton, &dialog->_noButton, &dialog->_okButton})
        if (slot->GetButton() && slot->GetButton()->gameObject()->activeInHierarchy() && slot->_labelTextArea &&
            slot->_labelTextArea->text() == label)
          return eng::ui::UiDriver::Click(slot->GetButton()->gameObject());
    return false;
  }
  // Opens the own-building screen the way the map input does.
  static MainPerkingHUD* OpenOwn(const std::string& id) {
    BuildPoint::SelectedBuildedBuild = BuildPoint::GetBuildPointByBuildInstanceId(id);
    MainLayerController::ShowWindow(MainPerkingHUD::kWindowName);
    RunUntil([] { return MainPerkingHUD::Instance != nullptr; });
    for (int i = 0; i < 30; ++i) eng::Engine::Frame(1.0 / 60);  // past the show animation
    return MainPerkingHUD::Instance.get();
  }

  eng::TempDataDir _dataDir;
};

}  // namespace test
