/*
 * Opens an SDL window with an OpenGL context and runs the frame loop in it. Open builds the window
 * step by step and returns null at the first step that fails. Each pass of Run pumps events into
 * the input feed, flushes the feed to the engine, advances the engine by the paced delta, then
 * draws and swaps unless the window is hidden.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_rate.h"
#include "engine/core/log.h"
#include "engine/platform/frame_pacer.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/screen_fit.h"

namespace eng::platform {

bool Window::DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, AxisBindings axes) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("No window: ") + SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL_Init can succeed with a driver that shows nothing, such as "dummy", so its success alone
  // does not prove there is a screen.
  if (driver != "x11" && driver != "wayland") {
    Log::Error("No window: no X11 or Wayland display (video driver '" + driver + "')");
    SDL_Quit();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // From here on the destructor cleans up and calls SDL_Quit, so the failure returns below must
  // not call it themselves.
  std::unique_ptr<Window> w(new Window(std::move(axes)));
  w->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->_window) {
    Log::Error(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    Log::Error(std::string("No OpenGL 3.3 context for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  w->_renderer = std::make_unique<render::FrameRenderer>();
  return w;
}

Window::~Window() {
  // Released by hand because members are destroyed only after this body, when the GL context would
  // already be gone.
  _renderer.reset();
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

bool Window::minimised() const { return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

void Window::Pump(int timeoutMs) {
  SDL_Event e;
  bool have = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) != 0 : SDL_PollEvent(&e) != 0;
  while (have) {
    if (e.type == SDL_QUIT) Engine::Quit();
    _feed.Handle(e);
    have = SDL_PollEvent(&e) != 0;
  }
}

void Window::Run(int maxFrames, int fps) {
  FramePacer pacer(fps);
  uint64_t frameRateChanges = 0;
  for (int frame = 0; !Engine::quitRequested() && (maxFrames == 0 || frame < maxFrames); ++frame) {
    // The local counter starts at 0, so a nonzero change count is already picked up on the first
    // pass.
    if (FrameRate::Changes() != frameRateChanges) {
      frameRateChanges = FrameRate::Changes();
      if (FrameRate::VSyncCount() != FrameRate::kUnset) SDL_GL_SetSwapInterval(FrameRate::VSyncCount());
      if (FrameRate::TargetFrameRate() != FrameRate::kUnset) pacer.SetFps(FrameRate::TargetFrameRate());
    }
    // Minimised: wait for events instead of drawing, so the game keeps time at a low rate.
    bool hidden = minimised();
    // While hidden, a pass waits up to 1000 / 10 = 100 ms here, in place of the EndFrame pacing
    // skipped below; an event ends the wait sooner.
    Pump(hidden ? 1000 / kMinimisedFps : 0);
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_window, &ww, &wh);
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    _feed.SetSizes(ww, wh, pw, ph);
    _feed.Flush();
    render::ScreenFit::Apply(pw, ph);
    double delta = pacer.BeginFrame();
    Engine::Frame(delta);
    // Asked again because the events just pumped, or the frame itself, may have minimised the
    // window.
    if (!hidden && !minimised()) {
      _renderer->Render(pw, ph);
      SDL_GL_SwapWindow(_window);
      pacer.EndFrame();
    }
  }
}

}  // namespace eng::platform
