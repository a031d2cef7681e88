#include "app/city_scene.h"

#include "core/account/network_controller.h"
#include "core/account/start_up_sequence.h"
#include "core/net/network_response_queue.h"
#include "engine/core/game_object.h"
#include "world/city_layout.h"

void BuildCityScene() {
  auto* network = eng::GameObject::Create("Network");
  network->AddComponent<NetworkResponseQueue>();
  NetworkController::InitProcess = StartUpSequence::Run;
  network->AddComponent<NetworkController>();
  CityLayout::RegisterTemplates();
  CityLayout::Build();
}
