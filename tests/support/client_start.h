#pragma once
// The client of the end-to-end tests: a device of its own whose player has given the consent, and the scene
// whose start-up runs the start-up sequence: "Network" (request queue, network controller, realtime channel),
// the push manager and the authored city.
#include <random>
#include <string>

#include "core/account/network_controller.h"
#include "core/services/push_manager.h"
#include "engine/core/settings.h"
#include "engine/prefs/player_prefs.h"
#include "tests/support/client_preparation.h"
#include "tests/support/scene_builder.h"

namespace test {

// A new device id (prefix and a random number), the client's content and the consent given.
inline void PrepareDevice(const std::string& prefix) {
  eng::Settings::Set("device.id", prefix + std::to_string(std::random_device()()));
  PrepareClient();
  eng::PlayerPrefs::SetInt("PPAccess", 1);
}

// The start-up scene; network adds its parts to the request queue, the network controller and the realtime
// channel. The test may ask for more steps before loading it.
inline SceneBuilder StartUpScene(NetworkParts network = {}) {
  network.startUp = network.realtime = true;
  return SceneBuilder().Network(network).Services({.push = true}).City();
}

// Undoes what PrepareDevice and the start-up scene left in static state.
inline void ForgetDevice() {
  PushManager::IsReady = false;
  PushManager::Token.reset();
  eng::Settings::Unset("device.id");
  NetworkController::InitProcess = nullptr;
}

}  // namespace test
