#pragma once
// The game's desktop window: SDL2 with an OpenGL 3.3 core context. It feeds window input to the engine,
// runs the frame loop and draws each frame; the frame rate is capped, and while the window is minimised
// the game keeps running at a low rate without drawing.
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/axis_bindings.h"
#include "engine/platform/input_feed.h"

struct SDL_Window;

namespace eng::render {
class FrameRenderer;
}

namespace eng::platform {

class Window {
 public:
  static constexpr int kMinimisedFps = 10;

  // True when an X11 or Wayland display is named in the environment.
  static bool DisplayAvailable();
  // None (with an error line) when the window or its context cannot be made.
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height, AxisBindings axes);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Frames until the window closes, the engine quits, or maxFrames (0: no limit).
  void Run(int maxFrames, int fps);

 private:
  explicit Window(AxisBindings axes) : _feed(std::move(axes)) {}
  // Handles pending events; waits for one up to timeoutMs first when timeoutMs > 0.
  void Pump(int timeoutMs);
  bool minimised() const;

  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::unique_ptr<render::FrameRenderer> _renderer;
  InputFeed _feed;
};

}  // namespace eng::platform
