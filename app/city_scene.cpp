#include "app/city_scene.h"

#include "engine/core/game_object.h"

void BuildCityScene() { eng::GameObject::Create("Scene"); }
