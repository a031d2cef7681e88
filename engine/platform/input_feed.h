#pragma once
// Turns window events into the engine's input, once per frame (Flush, before the frame runs):
// - the UI pointer: the mouse (left button) and every finger;
// - buttons, the mouse position and touches for the game's own taps on the world;
// - the named axes the bindings declare: drags, pinches, the wheel, turns, the movement keys and the mouse's
//   motion (DeviceAxis); a drag or pinch whose press landed on a UI element is that element's and moves
//   no axis;
// - window focus gained or lost as the application's focus events.
// Axis values are sized so that dragging across the screen's shorter side within one second reads about
// 1 per frame at 60 frames per second, whatever the window size.
#include <SDL.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vector.h"
#include "engine/platform/axis_bindings.h"
#include "engine/platform/key_axes.h"

namespace eng::platform {

class InputFeed {
 public:
  static constexpr float kDragAxis = 60;    // DragX/DragY per shorter side moved in one frame
  static constexpr float kPinchAxis = 300;  // Pinch per shorter side of finger spread in one frame
  static constexpr float kWheelAxis = 40;   // Wheel per wheel notch
  static constexpr float kRotateDragAxis = 540;  // Turn per shorter side of right-drag in one frame
  static constexpr float kTwistAxis = 3;    // Turn per degree of two-finger twist

  // Declares the bound axes to Input.
  explicit InputFeed(AxisBindings axes = {});

  // Window size in the events' units and the drawable's size in pixels (they differ on dense screens).
  void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void Handle(const SDL_Event& event);
  // Hands this frame's input to the engine and starts the next frame's.
  void Flush();

 private:
  struct Finger {
    SDL_FingerID id = 0;
    int slot = 0;
    Vector2 position, previous;
    bool began = false, ended = false, moved = false;
    bool onUi = false;  // pressed on a UI element
  };
  Vector2 FromWindow(float x, float y) const;
  Vector2 FromNormalized(float x, float y) const;
  float shortSide() const;
  Finger* FindFinger(SDL_FingerID id);
  int FreeSlot() const;
  void TwoFingerGesture(const Finger& a, const Finger& b);
  // This frame's value of each device axis.
  std::array<float, static_cast<size_t>(DeviceAxis::Count)> Values() const;

  int _windowWidth = 1, _windowHeight = 1, _pixelWidth = 1, _pixelHeight = 1;
  bool _left = false, _right = false;
  bool _leftOnUi = false;  // the left button went down on a UI element
  Vector2 _mouse;
  Vector2 _drag;
  float _pinch = 0, _wheel = 0, _rotate = 0;
  std::vector<Finger> _fingers;
  KeyAxes _keys;
  AxisBindings _axes;
};

}  // namespace eng::platform
