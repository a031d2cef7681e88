/*
 * Start-up progress for the splash: enabling the component ties a table of network events to
 * percentages, and a raised event eases the slider once, so the bar can rest short of a target.
 */
#include "core/account/loading_slider.h"

#include <utility>

#include "core/account/network_controller.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/ui/slider.h"

void LoadingSlider::OnEnable() {
  const std::pair<eng::Event<>*, float> targets[] = {
      {&NetworkController::OnLoginDone, 5},
      {&NetworkController::OnPerksCatalogGetDone, 10},
      {&NetworkController::OnBuildsCatalogGetDone, 20},
      {&NetworkController::OnCitiesGetDone, 30},
      {&NetworkController::OnRegionsGetDone, 40},
      {&NetworkController::OnStreetsGetDone, 50},
      {&NetworkController::OnStreetsBuildingDone, 60},
      {&NetworkController::OnStreetsInitDone, 70},
      {&NetworkController::OnBuildsGetDone, 80},
      {&NetworkController::OnFirstSegmentsDone, 90},
      {&NetworkController::OnCrossRoadsAndPathsCalculationsDone, 100},
  };
  for (auto [event, percent] : targets) {
    event->RemoveAll();
    event->Add(this, [this, percent] { SetBar(percent); });
  }
}

void LoadingSlider::SetBar(float value) {
  if (!_slider) return;
  // At 60 frames per second the step is 15/60 = 0.25: a bar at 0.2 sent towards 60 percent lands
  // on 0.3.
  float t = eng::Mathf::Min(eng::Time::deltaTime() * 15.0f, 1.0f);
  _slider->SetValue(eng::Mathf::Lerp(_slider->value(), value * 0.01f, t));
}
