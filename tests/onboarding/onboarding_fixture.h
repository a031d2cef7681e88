#pragma once
// The tutorials with the game's templates and texts on a 1080 x 1920 screen, against the scripted game server,
// signed in and past the start-up; the game clock runs by the frames the test drives.
#include <gtest/gtest.h>

#include <string>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "tests/prefs/temp_data_dir.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scripted_transport.h"
#include "tests/support/ui_fixture.h"
#include "tutorial/tutorial_machine.h"

namespace test {

class OnboardingTest : public eng::testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    eng::Settings::Set("server.api", "https://game.test");
    PrepareClient();
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    LoadNetworkScene();
    LoginController::LoginResponse.data._id = "u1";
    LoginController::LoginResponse.data.token = "secret-token";
    LoginController::LoginResponse.data.balance = 5000;  // the HUD's show brings no survival offer
  }
  void TearDown() override {
    AbstractWindow::ResetForTests();
    LayerController::ResetForTests();
    PopUpLayerController::ResetForTests();
    UiTest::TearDown();
    eng::Settings::Unset("server.api");
  }
  static void FinishStartUp() { NetworkController::Instance->MarkInitDoneForTests(); }
  // "Tutorials" with the machine; units go below it.
  static TutorialMachine* MakeMachine() {
    return eng::GameObject::Create("Tutorials")->AddComponent<TutorialMachine>();
  }
  template <class T>
  static T* AddUnit(TutorialMachine* machine, const std::string& name) {
    eng::GameObject* object = eng::GameObject::Create(name);
    object->transform()->SetParent(machine->transform());
    T* unit = object->AddComponent<T>();
    unit->TutorialName = name;
    return unit;
  }

  eng::TempDataDir _dataDir;
  ScriptedTransport _server;
};

}  // namespace test
