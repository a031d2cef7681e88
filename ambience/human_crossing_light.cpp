/*
 * Adds up frame time and flips a single flag, from which Apply gives the two sets of stoppers
 * opposite states.
 */
#include "ambience/human_crossing_light.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void HumanCrossingLight::Start() { Apply(); }

void HumanCrossingLight::Update() {
  _time += eng::Time::deltaTime();
  if (_time < _period) return;
  // Restarts from zero, so any time beyond the period is dropped.
  _time = 0;
  _firstHeld = !_firstHeld;
  Apply();
}

void HumanCrossingLight::Apply() {
  for (eng::GameObject* stop : _firstStops) stop->SetActive(_firstHeld);
  for (eng::GameObject* stop : _secondStops) stop->SetActive(!_firstHeld);
}
