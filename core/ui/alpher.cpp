/*
 * Plays a fade as a coroutine that blocks input, moves the alpha frame by frame, restores input
 * and calls back last. The callback may destroy the window, so no step follows it.
 */
#include "core/ui/alpher.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

void Alpher::Show(Callback onDone) { ShowHide(_transitionShowTime, 0, 1, _moveShowCurve, std::move(onDone)); }

void Alpher::Hide(Callback onDone) { ShowHide(_transitionHideTime, 1, 0, _moveHideCurve, std::move(onDone)); }

void Alpher::ShowHide(float transitionTime, float startAlpha, float targetAlpha, eng::AnimationCurve transitionCurve,
                      Callback onDone) {
  _alphing = StartCoroutine(Fade(transitionTime, startAlpha, targetAlpha, std::move(transitionCurve), std::move(onDone)));
}

eng::Task Alpher::Fade(float transitionTime, float startAlpha, float targetAlpha, eng::AnimationCurve curve,
                       Callback onDone) {
  if (_group) {
    _group->SetAlpha(startAlpha);
    _group->SetInteractable(false);
  }
  float timer = 0;
  // Waiting first keeps the time of the frame that started the fade out of the timer.
  co_await eng::NextFrame();
  while (true) {
    timer += eng::Time::deltaTime();
    // With a linear curve and 0.25 seconds, a timer of 0.1 gives 0.4 when showing and 0.6 when
    // hiding.
    if (_group) _group->SetAlpha(startAlpha + (targetAlpha - startAlpha) * eng::Mathf::Clamp01(curve.Evaluate(timer / transitionTime)));
    // Tested after the alpha is set, so the last value comes from a timer past the full time.
    if (!(timer <= transitionTime)) break;
    co_await eng::NextFrame();
  }
  _alphing = {};
  if (_group) _group->SetInteractable(true);
  Call(onDone);
}
