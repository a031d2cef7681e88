/*
 * Chooses between an offscreen screenshot run and a window, and reports how it ended. Run reads
 * the size and frame cap from the settings, sets the layout's reference size, then hands over to
 * Screenshot, which has its own frame loop, or to Window. The screenshot path is tested before the
 * display, so a screenshot does not depend on one being named.
 */
#include "engine/platform/render_app.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/headless_context.h"
#include "engine/platform/window.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/screen_fit.h"

namespace eng::platform {
namespace {
// Limits from below only: a "render.width" of 0 becomes 1.
int SettingInt(const char* key, int fallback, int minimum) {
  return std::max(minimum, static_cast<int>(Settings::GetNumber(key, fallback)));
}
}  // namespace

RenderOutcome RenderApp::Run(const RenderOptions& options) {
  const int width = SettingInt("render.width", 540, 1), height = SettingInt("render.height", 960, 1);
  const int fps = SettingInt("render.fps", 60, 0);
  render::ScreenFit::SetReferenceSize(options.referenceSize);
  if (!options.screenshot.empty()) return Screenshot(options.screenshot, std::max(options.frames, 1), width, height, fps);
  if (!Window::DisplayAvailable()) return RenderOutcome::NoDisplay;
  auto window = Window::Open(options.title, width, height, options.axes);
  if (!window) return RenderOutcome::NoDisplay;
  window->Run(options.frames, fps);
  return RenderOutcome::Done;
}

RenderOutcome RenderApp::Screenshot(const std::string& path, int frames, int width, int height, int fps) {
  auto context = HeadlessContext::Create();
  if (!context) return RenderOutcome::Failed;
  // Declared after the context, so target and renderer are destroyed before it.
  render::OffscreenTarget target(width, height);
  render::FrameRenderer renderer;
  FramePacer pacer(fps);
  for (int frame = 0; frame < frames && !Engine::quitRequested(); ++frame) {
    render::ScreenFit::Apply(width, height);
    Engine::Frame(pacer.BeginFrame());
    // Bound again on each pass, after Engine::Frame, so drawing lands here whatever framebuffer
    // was bound before.
    target.Bind();
    renderer.Render(width, height);
    pacer.EndFrame();
  }
  if (!target.ReadPixels().WritePng(path)) return RenderOutcome::Failed;
  Log::Milestone("Screenshot written to " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
  return RenderOutcome::Done;
}

}  // namespace eng::platform
