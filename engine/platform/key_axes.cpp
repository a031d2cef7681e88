/*
 * Folds SDL events into held-key flags that last across frames and mouse motion that adds up until
 * EndFrame clears it.
 */
#include "engine/platform/key_axes.h"

namespace eng::platform {

void KeyAxes::Handle(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
    _mouseX += static_cast<float>(e.motion.xrel);
    // SDL counts y downwards, so subtracting makes upward motion positive: a yrel of -5 adds 5.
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
    case SDLK_SPACE: _space = down; break;
    default: break;
  }
}

}  // namespace eng::platform
