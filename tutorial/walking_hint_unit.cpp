/*
 * Keeps a started walk's handle and clears it before reporting, so the callback finds the unit
 * idle.
 */
#include "tutorial/walking_hint_unit.h"

void WalkingHintUnit::StartTutorialProcess(Callback, Callback) {
  eng::TaskHandle walk = StartCoroutine(Walk());
  // A walk that ended inside its start has already reported.
  if (walk.IsRunning()) _walk = walk;
}

void WalkingHintUnit::KillProcess() {
  if (!_walk.IsRunning()) return;
  StopCoroutine(_walk);
  Fail();
}

void WalkingHintUnit::Done() {
  _walk = {};
  Call(_onDone);
}

void WalkingHintUnit::Fail() {
  _walk = {};
  // Moved out first, so the clearing below spares it.
  Callback failed = std::move(_onFailed);
  _onDone = {};
  _onFailed = {};
  Call(failed);
}
