#include "tutorial/tutorial_unit.h"

#include "engine/core/time.h"

void TutorialUnit::PrepareStart(Callback OnDone, Callback OnFailed) {
  KillProcess();
  _lastCallTime = eng::Time::time();
  _onDone = std::move(OnDone);
  _onFailed = std::move(OnFailed);
}

void TutorialUnit::StartTutorial(Callback OnDone, Callback OnFailed) {
  PrepareStart(OnDone, OnFailed);
  StartTutorialProcess(std::move(OnDone), std::move(OnFailed));
}

bool TutorialUnit::TimeBetweenSelfCall() const {
  // Never started: the lowest float plus 20 is still the lowest float.
  return eng::Time::time() > _lastCallTime + _timeBetweenSelfCall;
}
