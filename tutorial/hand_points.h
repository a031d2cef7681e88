#pragma once
// Where the onboarding's pointer hand goes: the screen centre of a widget, and a hand that glides towards a
// world point.
#include "engine/math/vector.h"

namespace eng {
class GameObject;
}

// The screen point at the centre of a widget's rectangle; the origin for a widget without one.
eng::Vector3 ScreenCenterOf(const eng::GameObject* widget);
// A tap on the centre of the widget, in screen coordinates; nothing without a widget.
void PointHandAt(const eng::GameObject* widget);

// A world point that moves 7 % of the remaining way per frame at 60 frames per second, from the origin.
class SmoothedHand {
 public:
  // Moves towards target by min(1, frame time x 60 x 0.07) of the way and places a world-space tap there.
  void MoveTowards(eng::Vector3 target, float deltaTime);
  eng::Vector3 Position() const { return _position; }

 private:
  eng::Vector3 _position{0, 0, 0};
};
