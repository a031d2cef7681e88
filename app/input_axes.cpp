/*
 * Builds the table that ties device axes to the axis names the city code reads. The names come
 * from the CityAxes constants, so a renamed axis stays matched on both sides.
 */
#include "app/input_axes.h"

#include "world/city_axes.h"

using eng::platform::DeviceAxis;

eng::platform::AxisBindings GameInputAxes() {
  return {
      {DeviceAxis::DragX, CityAxes::kTouchX},
      {DeviceAxis::DragY, CityAxes::kTouchY},
      {DeviceAxis::Pinch, CityAxes::kPinch},
      {DeviceAxis::Wheel, CityAxes::kScrollWheel},
      {DeviceAxis::Turn, CityAxes::kRotate},
      {DeviceAxis::KeysForward, CityAxes::kVertical},
      {DeviceAxis::KeysSideways, CityAxes::kHorizontal},
      {DeviceAxis::KeySpace, CityAxes::kJump},
      {DeviceAxis::MouseX, CityAxes::kMouseX},
      {DeviceAxis::MouseY, CityAxes::kMouseY},
  };
}
