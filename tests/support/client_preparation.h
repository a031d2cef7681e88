#pragma once
// The client's content and a blank profile for tests that run client code: built-in texts, the window
// templates, no profile and no settings; and the scene of the client-core tests.
#include "app/content/english_texts.h"
#include "app/templates/ui_templates.h"
#include "core/account/login_controller.h"
#include "core/account/main_tutorial_controller.h"
#include "core/account/settings_controller.h"
#include "tests/support/scene_builder.h"

namespace test {

inline void PrepareClient() {
  LoadBuiltInTexts();
  RegisterUiTemplates();
  LoginController::LoginResponse = {};
  MainTutorialController::ForgetUnconfirmedSaves();
  SettingsController::SettingsResponse = {};
}

// A scene with the network controller and the request queue, loaded now.
inline void LoadNetworkScene() { SceneBuilder().Network().Load(); }

}  // namespace test
