#pragma once
// The keyboard and mouse axes of free flight: "Vertical" (W/S or Up/Down), "Horizontal" (A/D or Left/Right),
// "Jump" (Space), each -1..1 while held, and "Mouse X"/"Mouse Y", the mouse's motion during the frame in
// window units (y up), with or without a button held.
#include <SDL.h>

namespace eng::render {

class FlightAxes {
 public:
  void Handle(const SDL_Event& event);
  // Hands the frame's values to the input and starts the next frame's motion.
  void Flush();

 private:
  bool _forward = false, _back = false, _left = false, _right = false, _jump = false;
  float _mouseX = 0, _mouseY = 0;
};

}  // namespace eng::render
