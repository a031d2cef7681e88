#pragma once
// Draws one frame of the game into the bound framebuffer: the city from the main camera, then every
// canvas on top. Needs a current OpenGL 3.3 core context for its whole life.
#include <memory>

#include "engine/render/render_stats.h"

namespace eng::render {

class FontAtlas;
class MeshCache;
class QuadBatch;
class ScenePainter;
class TextureCache;
class UiPainter;

class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Fits the screen and canvases to the size, then draws.
  void Render(int width, int height);
  const RenderStats& stats() const { return _stats; }

 private:
  std::unique_ptr<FontAtlas> _font;
  std::unique_ptr<QuadBatch> _batch;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<MeshCache> _meshes;
  std::unique_ptr<ScenePainter> _scene;
  std::unique_ptr<UiPainter> _ui;
  RenderStats _stats;
};

}  // namespace eng::render
