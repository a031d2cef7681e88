/*
 * Collects SDL events into held-key flags and summed mouse motion, which Flush publishes as input
 * axes. Flush belongs after the frame's events.
 */
#include "engine/render/flight_axes.h"

#include "engine/input/input.h"

namespace eng::render {

void FlightAxes::Handle(const SDL_Event& e) {
  // Mouse motion that SDL synthesises from touches is left out.
  if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
    _mouseX += static_cast<float>(e.motion.xrel);
    // SDL's y grows downwards, hence the subtraction.
    _mouseY -= static_cast<float>(e.motion.yrel);
    return;
  }
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return;
  const bool down = e.type == SDL_KEYDOWN;
  switch (e.key.keysym.sym) {
    case SDLK_w: case SDLK_UP: _forward = down; break;
    case SDLK_s: case SDLK_DOWN: _back = down; break;
    case SDLK_a: case SDLK_LEFT: _left = down; break;
    case SDLK_d: case SDLK_RIGHT: _right = down; break;
    case SDLK_SPACE: _jump = down; break;
    default: break;
  }
}

void FlightAxes::Flush() {
  // Opposite keys held together cancel to 0.
  auto axis = [](bool plus, bool minus) { return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f); };
  Input::SetAxis("Vertical", axis(_forward, _back));
  Input::SetAxis("Horizontal", axis(_right, _left));
  Input::SetAxis("Jump", _jump ? 1.0f : 0.0f);
  Input::SetAxis("Mouse X", _mouseX);
  Input::SetAxis("Mouse Y", _mouseY);
  // Key flags are kept, since a held key stays down until its release event.
  _mouseX = _mouseY = 0;
}

}  // namespace eng::render
