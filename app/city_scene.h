#pragma once
// The client's one scene: every object the game starts with.
void BuildCityScene();
