/*
 * Stays in AllLights while enabled, where TrafficController finds it, and turns the direction it
 * is given into two opposite object states.
 */
#include "ambience/traffic_light.h"

#include <algorithm>

#include "engine/core/game_object.h"

void TrafficLight::SetLights(bool isForward) {
  if (_pathForwardGO) _pathForwardGO->SetActive(isForward);
  if (_pathRightGO) _pathRightGO->SetActive(!isForward);
}

void TrafficLight::OnEnable() {
  if (std::find(AllLights.begin(), AllLights.end(), this) == AllLights.end()) AllLights.push_back(this);
}

void TrafficLight::OnDisable() { std::erase(AllLights, this); }
