#pragma once
// The named input axes the city view reads (the camera rig, the map input, photo mode's camera); the app
// binds the device's input to them.
namespace CityAxes {
inline constexpr const char* kTouchX = "Touch X";
inline constexpr const char* kTouchY = "Touch Y";
inline constexpr const char* kPinch = "Pinch";
inline constexpr const char* kRotate = "Rotate";
inline constexpr const char* kScrollWheel = "Mouse ScrollWheel";
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kMouseX = "Mouse X";
inline constexpr const char* kMouseY = "Mouse Y";

// Declares them to the input (again is harmless); the readers do so when they wake.
void Declare();
}  // namespace CityAxes
