#pragma once
// The small dialogs with the game's templates and texts, on a 1080 x 1920 screen, against the scripted game
// server, signed in as "u1".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/services/advert_service.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"

namespace test {

class DialogTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    eng::Settings::Set("server.api", "https://game.test");
    PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    AdvertService::Reset();
    LoadNetworkScene();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.name = "Corp";
    LoginController::LoginResponse.data.token = "secret-token";
  }
  void TearDown() override {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    UiTest::TearDown();
    eng::Settings::Unset("server.api");
  }
  // Shows the pop-up by its template name and waits past its fade-in; the open window of that class.
  template <class T>
  static T* Open(const std::string& windowName) {
    PopUpLayerController::ShowWindow(windowName);
    Frames(60);
    std::vector<T*> open = eng::GameObject::FindObjectsOfType<T>();
    return open.empty() ? nullptr : open.front();
  }
  template <class T>
  static bool IsOpen() {
    Frames(60);  // past the fade-out
    return !eng::GameObject::FindObjectsOfType<T>().empty();
  }

  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
};

// A profile reply of "u1" with the given data fields added.
inline std::string Profile(const std::string& extraFields) {
  return R"({"_id":"u1","login":"l","name":"Corp","token":"secret-token",)" + extraFields + "}";
}

}  // namespace test
