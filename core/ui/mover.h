#pragma once
// Slides and scales a window in from or out to a side of the screen; the window's canvas group is
// non-interactive while a motion runs.
#include "core/ui/shower_hider.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/canvas_group.h"

class Mover : public eng::Component, public IShowerHider {
 public:
  class ShowHideParams {
   public:
    enum class Point { Center = 0, Up = 1, Down = 2, Right = 3, Left = 4 };
    static constexpr float _offsetWindow = 5000;
    static eng::Vector3 LocalPosition(Point point);

    eng::AnimationCurve _moveCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
    eng::AnimationCurve _scaleCurve = eng::AnimationCurve::Linear(0, 1, 1, 1);
    Point _startPoint = Point::Down;
    Point _destPoint = Point::Down;
    float _transitionTime = 0.25f;

    // Stops this motion's running run on host and starts a new one there.
    void ShowHide(eng::Component* host, eng::Transform* rootTrans, eng::ui::CanvasGroup* group, Callback onDone);

   private:
    eng::Task Run(eng::Handle<eng::Transform> root, eng::Handle<eng::ui::CanvasGroup> group, Callback onDone);
    eng::TaskHandle _moving;
  };

  Mover() { _ticks = false; }

  void Show(Callback onDone) override;
  void Hide(Callback onDone) override;

  ShowHideParams& showParams() { return _showParams; }
  ShowHideParams& hideParams() { return _hideParams; }
  void SetMainRoot(eng::Transform* root) { _mainRoot = root; }
  void SetGroup(eng::ui::CanvasGroup* group) { _group = group; }

 private:
  ShowHideParams _showParams;
  ShowHideParams _hideParams;
  eng::Handle<eng::Transform> _mainRoot;
  eng::Handle<eng::ui::CanvasGroup> _group;
};
