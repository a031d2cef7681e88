#pragma once
// The client of the end-to-end tests: a device of its own whose player has given the consent, and the scene
// whose start-up runs the start-up sequence: "Network" (request queue, network controller, realtime channel,
// push manager) and the authored city.
#include <functional>
#include <random>
#include <string>

#include "core/account/network_controller.h"
#include "session/start_up_sequence.h"
#include "core/net/network_response_queue.h"
#include "core/services/push_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"
#include "game/web_socket_controller.h"
#include "tests/support/client_preparation.h"
#include "world/city_layout.h"

namespace test {

// A new device id (prefix and a random number), the client's content and the consent given.
inline void PrepareDevice(const std::string& prefix) {
  eng::Settings::Set("device.id", prefix + std::to_string(std::random_device()()));
  PrepareClient();
  eng::PlayerPrefs::SetInt("PPAccess", 1);
}

// Loads the start-up scene; extra adds components to "Network" after the push manager.
inline void LoadStartUpScene(std::function<void(eng::GameObject&)> extra = {}) {
  NetworkController::InitProcess = StartUpSequence::Run;
  eng::Engine::SetScene([extra] {
    auto* network = eng::GameObject::Create("Network");
    network->AddComponent<NetworkResponseQueue>();
    network->AddComponent<NetworkController>();
    network->AddComponent<WebSocketController>();
    network->AddComponent<PushManager>();
    if (extra) extra(*network);
    CityLayout::RegisterTemplates();
    CityLayout::Build();
  });
  eng::Engine::LoadScene();
}

// Undoes what PrepareDevice and LoadStartUpScene left in static state.
inline void ForgetDevice() {
  PushManager::IsReady = false;
  PushManager::Token.reset();
  eng::Settings::Unset("device.id");
  NetworkController::InitProcess = nullptr;
}

}  // namespace test
