/*
 * Hands the input system all ten axis names in one call.
 */
#include "world/city_axes.h"

#include "engine/input/input.h"

void CityAxes::Declare() {
  eng::Input::DeclareAxes(
      {kTouchX, kTouchY, kPinch, kRotate, kScrollWheel, kVertical, kHorizontal, kJump, kMouseX, kMouseY});
}
