#pragma once
// The animations behind the racket windows' triggers: the wheel turns and slows down onto a winning or a
// losing sector when its trigger is set; the radar turns while it searches; a folding panel fades with its
// height, so that its content is not drawn or tapped while it is folded away.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Animator;
}
namespace eng::ui {
class CanvasGroup;
class LayoutElement;
}  // namespace eng::ui

class WheelSpin : public eng::Component {
 public:
  void Update() override;

  eng::Handle<eng::Animator> _animator;
  std::string _successTrigger, _failedTrigger;
  float _time = 3.5f;

 private:
  float _elapsed = -1;
  float _goal = 0;
};

class RadarSweep : public eng::Component {
 public:
  void Update() override;

  eng::Handle<eng::Animator> _animator;
  std::string _trigger = "Radar";
  float _time = 3;

 private:
  float _left = 0;
};

class FoldFade : public eng::Component {
 public:
  void LateUpdate() override;

  eng::Handle<eng::ui::LayoutElement> _element;
  eng::Handle<eng::ui::CanvasGroup> _group;
  float _height = 0;  // the unfolded height
};
