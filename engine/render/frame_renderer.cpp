#include "engine/render/frame_renderer.h"

#include "engine/render/font_atlas.h"
#include "engine/render/gl.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/quad_batch.h"
#include "engine/render/scene_painter.h"
#include "engine/render/screen_fit.h"
#include "engine/render/texture_cache.h"
#include "engine/render/ui_painter.h"

namespace eng::render {

FrameRenderer::FrameRenderer()
    : _font(std::make_unique<FontAtlas>()),
      _batch(std::make_unique<QuadBatch>()),
      _textures(std::make_unique<TextureCache>()),
      _meshes(std::make_unique<MeshCache>()),
      _scene(std::make_unique<ScenePainter>(*_meshes, *_batch, *_font, *_textures)),
      _ui(std::make_unique<UiPainter>(*_font, *_batch, *_textures)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Render(int width, int height) {
  _stats = RenderStats();
  ScreenFit::Apply(width, height);
  _font->BeginFrame();
  _scene->Paint(width, height, _stats);
  _batch->ResetCounters();
  _ui->Paint(width, height);
  _stats.uiQuads = _batch->quadCount();
  _stats.drawCalls += _batch->drawCalls();
  _meshes->Collect();
}

}  // namespace eng::render
