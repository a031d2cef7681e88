#pragma once
// The client's content and a blank profile for tests that run client code: built-in texts, the window
// templates, no profile and no settings; and the scene of the client-core tests.
#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace test {

inline void PrepareClient() {
  LoadBuiltInTexts();
  RegisterUiTemplates();
  LoginController::LoginResponse = {};
  MainTutorialController::ForgetUnconfirmedSaves();
  SettingsController::SettingsResponse = {};
}

// A scene with the network controller and the request queue, loaded now.
inline void LoadNetworkScene() {
  eng::Engine::SetScene([] {
    eng::GameObject::Create("NetworkController")->AddComponent<NetworkController>();
    eng::GameObject::Create("NetworkResponseQueue")->AddComponent<NetworkResponseQueue>();
  });
  eng::Engine::LoadScene();
}

}  // namespace test
