/*
 * One endless coroutine hands the current direction to the listed lights and the lamp materials,
 * then sleeps for _period.
 */
#include "ambience/traffic_controller.h"

#include "ambience/traffic_light.h"

void TrafficController::Start() { StartCoroutine(Switching()); }

eng::Task TrafficController::Switching() {
  for (bool isForward = false;; isForward = !isForward) {
    // A copy, since switching objects on or off could enable or disable lights and so change
    // AllLights during the loop.
    const auto lights = TrafficLight::AllLights;
    for (TrafficLight* light : lights) light->SetLights(isForward);
    if (_forvardCrossLightMat) _forvardCrossLightMat->SetFloat(kIsGreen, isForward ? 1 : 0);
    if (_rightCrossLightMat) _rightCrossLightMat->SetFloat(kIsGreen, isForward ? 0 : 1);
    co_await eng::WaitForSeconds(_period);
  }
}
