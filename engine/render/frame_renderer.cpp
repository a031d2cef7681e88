/*
 * Owns the painters and the caches they share, and draws the scene and then the interface into the
 * bound framebuffer. With anti-aliasing on, the scene takes a detour through a texture between
 * Begin and Resolve. Capture uses the same scene painter on a separate target, and puts back the
 * state that the normal frame depends on.
 */
#include "engine/render/frame_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/antialiasing.h"
#include "engine/render/camera_capture.h"
#include "engine/render/font_atlas.h"
#include "engine/render/gl.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/offscreen_target.h"
#include "engine/render/quad_batch.h"
#include "engine/render/scene_painter.h"
#include "engine/render/screen_fit.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_painter.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/camera_render_data.h"

namespace eng::render {
namespace {
// Taken off each side of a cover while smoothing is on, so a cover of 100 by 40 shrinks to 68 by
// 8.
constexpr float kSmoothingReach = 16;  // pixels
}  // namespace

// The painters are handed references to the font, batch and caches, so those members must be
// declared first; they are then also destroyed last.
FrameRenderer::FrameRenderer()
    : _font(std::make_unique<FontAtlas>()),
      _batch(std::make_unique<QuadBatch>()),
      _textures(std::make_unique<TextureCache>()),
      _meshes(std::make_unique<MeshCache>()),
      _scene(std::make_unique<ScenePainter>(*_meshes, *_batch, *_font, *_textures)),
      _ui(std::make_unique<UiPainter>(*_font, *_batch, *_textures)) {
  // The callback holds this object's address, so the destructor has to uninstall it.
  _captureToken = CameraCapture::Install([this](Camera& camera, int width, int height) { return Capture(camera, width, height); });
}

FrameRenderer::~FrameRenderer() { CameraCapture::Uninstall(_captureToken); }

PixelImage FrameRenderer::Capture(Camera& camera, int width, int height) {
  GLint framebuffer = 0;
  GLint viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int pixelWidth = camera.pixelWidth(), pixelHeight = camera.pixelHeight();
  OffscreenTarget target(width, height);
  target.Bind();
  // Separate figures, so a capture does not add to the frame's own statistics.
  RenderStats stats;
  _scene->Paint(width, height, stats, &camera);
  PixelImage image = target.ReadPixels();
  // Undoes any change of the camera's size made while painting at the picture's size.
  camera.SetPixelSize(pixelWidth, pixelHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return image;
}

void FrameRenderer::Render(int width, int height) {
  _stats = RenderStats();
  ScreenFit::Apply(width, height);
  _font->BeginFrame();
  const Camera* camera = ScenePainter::ViewCamera();
  // Without a camera or its render data the mode is None and the scene is drawn directly.
  const auto* data = camera ? camera->gameObject()->GetComponent<CameraRenderData>() : nullptr;
  const AntialiasingMode mode = data ? data->antialiasing : AntialiasingMode::None;
  // The interface's opaque parts hide the city; an edge smoothing pass reads some pixels around each one.
  std::vector<Rect> covers = camera ? _ui->OpaqueParts() : std::vector<Rect>{};
  if (mode != AntialiasingMode::None)
    for (Rect& c : covers) c = Rect::MinMaxRect(c.xMin() + kSmoothingReach, c.yMin() + kSmoothingReach, c.xMax() - kSmoothingReach, c.yMax() - kSmoothingReach);
  if (mode == AntialiasingMode::None) {
    _scene->Paint(width, height, _stats, nullptr, covers);
  } else {
    // Kept once made, even if the mode later returns to None.
    if (!_antialiasing) _antialiasing = std::make_unique<Antialiasing>();
    _antialiasing->Begin(width, height);
    _scene->Paint(width, height, _stats, nullptr, covers);
    _antialiasing->Resolve(mode);
  }
  // The scene painter shares this batch, so the counters restart here and the figures read below
  // cover the interface alone.
  _batch->ResetCounters();
  _ui->Paint(width, height);
  _stats.uiQuads = _batch->quadCount();
  // Added rather than assigned, because the scene painter was given the same statistics.
  _stats.drawCalls += _batch->drawCalls();
  _meshes->Collect();
}

}  // namespace eng::render
