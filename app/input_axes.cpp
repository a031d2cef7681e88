#include "app/input_axes.h"

using eng::platform::DeviceAxis;

eng::platform::AxisBindings GameInputAxes() {
  return {
      {DeviceAxis::DragX, "Touch X"},
      {DeviceAxis::DragY, "Touch Y"},
      {DeviceAxis::Pinch, "Pinch"},
      {DeviceAxis::Wheel, "Mouse ScrollWheel"},
      {DeviceAxis::Turn, "Rotate"},
      {DeviceAxis::KeysForward, "Vertical"},
      {DeviceAxis::KeysSideways, "Horizontal"},
      {DeviceAxis::KeySpace, "Jump"},
      {DeviceAxis::MouseX, "Mouse X"},
      {DeviceAxis::MouseY, "Mouse Y"},
  };
}
