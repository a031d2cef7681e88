#pragma once
// A player's mouse fed through the platform's input as his device feeds it, one frame after each event:
// presses, moves, drags and wheel notches at points of the interface, whose rows count up from the bottom.
#include "app/input_axes.h"
#include "engine/core/engine.h"
#include "engine/math/vector.h"
#include "engine/platform/input_feed.h"
#include "engine/ui/screen.h"

namespace test {

class PointerFeed {
 public:
  PointerFeed() { FitScreen(); }
  // The window and its pixels the size of the interface's screen now.
  void FitScreen() {
    const int width = eng::ui::Screen::width(), height = eng::ui::Screen::height();
    _feed.SetSizes(width, height, width, height);
  }
  void Feed(const SDL_Event& e) {
    _feed.Handle(e);
    _feed.Flush();
    eng::Engine::Frame(1.0 / 60);
  }
  // A left-button press or release, or a move, at a point of the interface.
  void Mouse(Uint32 type, eng::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(at.x), y = static_cast<int>(eng::ui::Screen::height() - at.y);  // window rows count down
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Feed(e);
  }
  // A press at from, moves by delta in that many steps, and the release.
  void Drag(eng::Vector2 from, eng::Vector2 delta, int moves) {
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= moves; ++i) Mouse(SDL_MOUSEMOTION, from + delta * (static_cast<float>(i) / static_cast<float>(moves)));
    Mouse(SDL_MOUSEBUTTONUP, from + delta);
  }
  // One notch of the wheel, in (1) or out (-1).
  void Wheel(int notch) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = e.wheel.y = notch;
    Feed(e);
  }

 private:
  eng::platform::InputFeed _feed{GameInputAxes()};
};

}  // namespace test
