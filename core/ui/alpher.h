#pragma once
// Fades a window in or out through its canvas group, which is non-interactive while a fade runs.
#include "core/ui/shower_hider.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/canvas_group.h"

class Alpher : public eng::Component, public IShowerHider {
 public:
  Alpher() { _ticks = false; }

  // From alpha 0 to 1, and from 1 to 0.
  void Show(Callback onDone) override;
  void Hide(Callback onDone) override;
  // Any fade; a new fade never stops a running one.
  void ShowHide(float transitionTime, float startAlpha, float targetAlpha, eng::AnimationCurve transitionCurve,
                Callback onDone);

  void SetGroup(eng::ui::CanvasGroup* group) { _group = group; }
  eng::AnimationCurve _moveShowCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  eng::AnimationCurve _moveHideCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  float _transitionShowTime = 0.25f;
  float _transitionHideTime = 0.25f;

 private:
  eng::Task Fade(float transitionTime, float startAlpha, float targetAlpha, eng::AnimationCurve curve, Callback onDone);

  eng::Handle<eng::ui::CanvasGroup> _group;
  eng::TaskHandle _alphing;
};
