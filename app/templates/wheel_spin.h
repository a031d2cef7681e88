#pragma once
// The animations behind the racket windows' triggers: the wheel turns and slows down onto a winning or a
// losing sector when its trigger is set; the radar turns while it searches.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace eng {
class Animator;
}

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
