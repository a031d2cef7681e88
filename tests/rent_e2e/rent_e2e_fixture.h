#pragma once
// Land rent between players of the started client against the local game server: the owner, a tenant and a
// stranger, each on a street of his own, the owner's street filled up to its last segment, whose plots are the
// rent points; the client signs in as one and then another as each acts.
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "core/ui/abstract_window.h"
#include "core/ui/yes_no_dialog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/input/input.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/builds_controller.h"
#include "game/web_socket_controller.h"
#include "hud/main_main_hud.h"
#include "hud/screen_space_marker.h"
#include "screens/feature_window_links.h"
#include "screens/pop_up_change_rent_price_dialog.h"
#include "screens/rent_building_types.h"
#include "screens/rent_client_congratulation.h"
#include "screens/rent_client_deconstruction.h"
#include "screens/rent_request_unit_client.h"
#include "screens/rent_request_unit_owner.h"
#include "screens/second_expanded_rent_client.h"
#include "screens/second_expanded_rent_owner.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scene_builder.h"
#include "tests/support/seed_copy.h"
#include "tests/support/seeded_server_fixture.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/cam_mover.h"
#include "world/feature_windows.h"

namespace test {

namespace fs = std::filesystem;
using eng::Vector3;
using eng::json::Document;
using eng::ui::UiDriver;

// Demolitions take a second, and so does building a rented plot's type.
inline fs::path RentSeed() {
  const fs::path dir = test::CopySeed("rent");
  Document rules = test::ReadSeedJson(dir / "rules.json");
  rules["destroySeconds"] = 1;
  rules["tickMilliseconds"] = 200;
  test::WriteSeedJson(dir / "rules.json", rules);
  Document types = test::ReadSeedJson(dir / "buildTypes.json");
  for (auto& type : types)
    if (type["_id"] == rent_building_types::Ids()[0]) type["buildingTime"] = 1;
  test::WriteSeedJson(dir / "buildTypes.json", types);
  return dir;
}

struct Player {
  std::string id, token, streetId;
};

// The second device account of the client: "PlayerAdd" names it.
constexpr const char* kTenantAdd = "2";

class RentE2E : public test::SeededGameServerTest<RentSeed> {
 protected:
  void SetUp() override {
    SeededGameServerTest::SetUp();
    eng::Input::Install();
    FeatureWindowLinks::Install();  // as the app does
    eng::Settings::Set("device.id", "rent-device-" + std::to_string(std::random_device()()));
    test::PrepareClient();
    PushManager::StartStandIn();
    eng::PlayerPrefs::SetInt("PPAccess", 1);
    const std::string login = LoginController::DeviceLogin();
    _owner = MakePlayer(login, 3);
    _tenant = MakePlayer(login + kTenantAdd, 4);
    _stranger = MakePlayer("stranger-" + login, 5);
    // Ten buildings fill the owner's street up to its last segment, whose plots are the rent points.
    for (int y : {12, 1, 2, 3, 4, 5, 6, 7, 8, 9})
      Server().Control("/_control/builds", {{"owner", _owner.id}, {"typeId", "kiosk"}, {"built", true},
                                            {"position", {{"x", 1}, {"y", y}, {"angle", 0}}}});
    test::SceneBuilder scene;
    scene.Camera({.position = Vector3{60, 95, -70}, .fieldOfView = 50, .pixelSize = {{1080, 1920}}})
        .Network({.startUp = true, .realtime = true})
        .City()
        .CityView();
    if (_tutorials) scene.Tutorials();
    scene.Then([this](eng::Camera* made) { _camera = made; }).Set();
  }
  void TearDown() override {
    PushManager::IsReady = false;
    PushManager::Token.reset();
    BuildsController::GameStarted();
    BuildPoint::ClearRegistries();
    ScreenSpaceMarker::ResetForTests();
    FeatureWindows::Install(nullptr);
    SeededGameServerTest::TearDown();
    eng::Settings::Unset("device.id");
    NetworkController::InitProcess = nullptr;
  }

  Player MakePlayer(const std::string& login, int x) {
    Document reply = Server().Control("/_control/players", {{"login", login}, {"password", login + "_MockSigilKey"}, {"name", "P" + std::to_string(x)},
                                                            {"level", 3}, {"balance", 100000}, {"street", {{"x", x}}}});
    EXPECT_EQ(reply.value("status", ""), "ok") << reply.dump();
    return {reply["data"]["profile"]["_id"].get<std::string>(), reply["data"]["profile"]["token"].get<std::string>(),
            reply["data"]["street"]["_id"].get<std::string>()};
  }

  // The client starts (again) signed in as the device account `add` names.
  static void SignInAs(const char* add, const std::string& id) {
    eng::PlayerPrefs::SetString("PlayerAdd", add);
    if (NetworkController::IsAlreadyInit()) {
      eng::Engine::ReloadScene();
      Settle(1);  // the reload happens at the end of the frame
    } else {
      eng::Engine::LoadScene();
    }
    ASSERT_TRUE(RunUntil([&id] { return NetworkController::IsAlreadyInit() && MainMainHUD::Instance && WebSocketController::Instance &&
                                        WebSocketController::Instance->IsConnected() && LoginController::GetUserId() == id; },
                         std::chrono::seconds(40)));
    Settle(30);
  }
  static void Settle(int frames) {
    int n = 0;
    RunUntil([&n, frames] { return ++n > frames; });
  }
  template <class T>
  static T* WaitFor(eng::Handle<T>& instance) {
    EXPECT_TRUE(RunUntil([&] { return static_cast<bool>(instance); }, std::chrono::seconds(5)));
    Settle(40);  // past the show animation and the first replies
    return instance.get();
  }
  BuildPoint* RentPoint() const { return BuildPoint::GetBuildPointByOwnerAndPos(_owner.id, 1, 10); }
  static BuildingMarker* RentMarker(const BuildPoint* point) {
    return point && point->GetRentObject() ? point->GetRentObject()->GetComponentInChildren<BuildingMarker>(true) : nullptr;
  }
  // The camera over the point, and the screen marker of the point's rent indicator once it is of that kind.
  ScreenSpaceMarker* RentScreenMarker(const char* kind) {
    BuildPoint* point = RentPoint();
    if (!point) return nullptr;
    CamMover::Instance->GoToPoint(point->transform()->position());
    Settle(240);
    ScreenSpaceMarker* marker = nullptr;
    RunUntil([&] {
      BuildingMarker* rent = RentMarker(RentPoint());
      marker = rent ? ScreenSpaceMarker::GetKeyedMarker(rent->GetKey()) : nullptr;
      return marker && marker->gameObject()->name().starts_with(kind);
    }, std::chrono::seconds(10));
    return marker;
  }
  // Holds the left button still on the point until the window opens.
  void LongPress(BuildPoint* point, const char* windowName) {
    CamMover::Instance->GoToPoint(point->transform()->position());
    Settle(240);
    const Vector3 screen = _camera->WorldToScreenPoint(point->transform()->position());
    eng::Input::SetMousePosition({screen.x, screen.y});
    eng::Input::SetMouseButton(0, true);
    AbstractWindow* window = nullptr;
    EXPECT_TRUE(RunUntil([&] { return AbstractWindow::GetWindowByName(windowName, window); }, std::chrono::seconds(3))) << windowName;
    eng::Input::SetMouseButton(0, false);
    Settle(40);
  }
  static bool PressDialog(const std::string& label) {
    for (YesNoDialog* dialog : eng::GameObject::FindObjectsOfType<YesNoDialog>())
      for (const YesNoDialog::ActionButton* slot : {&dialog->_yesButton, &dialog->_noButton, &dialog->_okButton})
        if (slot->GetButton() && slot->GetButton()->gameObject()->activeInHierarchy() && slot->_labelTextArea &&
            slot->_labelTextArea->text() == label)
          return UiDriver::Click(slot->GetButton()->gameObject());
    return false;
  }
  std::string OrderOn(int y) {
    Document list = Server().Control("/build/order/list", {{"token", _owner.token}, {"streetId", _owner.streetId},
                                                           {"position", {{"x", 1}, {"y", y}}}});
    return list["data"]["orders"].empty() ? "" : list["data"]["orders"][0]["_id"].get<std::string>();
  }
  template <class T>
  static T* Shown() {
    T* window = nullptr;
    AbstractWindow::GetWindowByType(window);
    return window;
  }
  static std::string Refusal(const Document& reply) { return reply.value("status", "") == "error" ? reply.value("error", "") : ""; }

  bool _tutorials = false;  // the scene holds the tutorial machine and its units; set before the set-up
  eng::TempDataDir _dataDir;
  eng::Camera* _camera = nullptr;
  Player _owner, _tenant, _stranger;
};

}  // namespace test
