#pragma once
// How the client shows itself: a screenshot taken offscreen, a window, or nothing (no display).
// Settings: "render.width" and "render.height" (window and screenshot size, default 540 x 960),
// "render.fps" (frame cap, default 60), "render.font" and "render.font_bold" (font files).
#include <string>

#include "engine/math/vector.h"
#include "engine/platform/axis_bindings.h"

namespace eng::platform {

struct RenderOptions {
  std::string screenshot;  // PNG path: render offscreen and write the last frame
  int frames = 0;          // 0: until quit (a screenshot takes at least one)
  std::string title;       // of the window
  Vector2 referenceSize;   // of the interface's layout (ScreenFit)
  AxisBindings axes;       // fed from the window's input
};

enum class RenderOutcome { Done, NoDisplay, Failed };

class RenderApp {
 public:
  // Runs the frame loop with drawing. NoDisplay when there is no screenshot path and no usable display
  // (none named, or the window cannot be opened): the caller then runs the loop without drawing.
  // Failed when the screenshot cannot be taken.
  static RenderOutcome Run(const RenderOptions& options);
  // Renders frames offscreen in real time (so replies from the server arrive as they would) and writes
  // the last one as a PNG.
  static RenderOutcome Screenshot(const std::string& path, int frames, int width, int height, int fps);
};

}  // namespace eng::platform
