#include "app/city_scene.h"

#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/web_socket_controller.h"
#include "engine/core/game_object.h"

void BuildCityScene() {
  auto* network = eng::GameObject::Create("Network");
  network->AddComponent<NetworkResponseQueue>();
  network->AddComponent<NetworkController>();
  network->AddComponent<WebSocketController>();
}
