#pragma once
// The movement keys and the mouse's motion as axes: forward (W/S or Up/Down) and sideways (D/A or
// Right/Left), each -1..1 while held, Space 1 while held, and the mouse's motion during the frame in window
// units (y up), with or without a button held.
#include <SDL.h>

namespace eng::platform {

class KeyAxes {
 public:
  void Handle(const SDL_Event& event);
  float forward() const { return Axis(_forward, _back); }
  float sideways() const { return Axis(_right, _left); }
  float space() const { return _space ? 1.0f : 0.0f; }
  float mouseX() const { return _mouseX; }
  float mouseY() const { return _mouseY; }
  // Starts the next frame's motion.
  void EndFrame() { _mouseX = _mouseY = 0; }

 private:
  static float Axis(bool plus, bool minus) { return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f); }
  bool _forward = false, _back = false, _left = false, _right = false, _space = false;
  float _mouseX = 0, _mouseY = 0;
};

}  // namespace eng::platform
