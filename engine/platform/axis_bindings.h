#pragma once
// Which of the window's inputs feeds which named input axis (Input::SetAxis). The feed sets every declared
// axis each frame; an input no binding names feeds nothing.
#include <string>
#include <vector>

namespace eng::platform {

enum class DeviceAxis {
  DragX,         // a one-finger or left-button drag (InputFeed::kDragAxis per shorter side moved in one frame)
  DragY,
  Pinch,         // two fingers moving apart (+) or together (InputFeed::kPinchAxis per shorter side)
  Wheel,         // the mouse wheel (InputFeed::kWheelAxis per notch)
  Turn,          // a right-button drag (kRotateDragAxis per shorter side) or a two-finger twist (kTwistAxis per degree)
  KeysForward,   // +1 while W or Up is held, -1 while S or Down is
  KeysSideways,  // +1 while D or Right is held, -1 while A or Left is
  KeySpace,      // 1 while Space is held
  MouseX,        // the mouse's motion during the frame in window units (y up), with or without a button held
  MouseY,
  Count,
};

struct AxisBinding {
  DeviceAxis input;
  std::string axis;
};
using AxisBindings = std::vector<AxisBinding>;

}  // namespace eng::platform
