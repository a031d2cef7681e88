#pragma once
// Draws one frame of the game into the bound framebuffer: the city from the main camera, smoothed by the
// camera's anti-aliasing mode, then every canvas on top. Answers CameraCapture while it lives. Needs a
// current OpenGL 3.3 core context for its whole life.
#include <memory>

#include "engine/render/pixel_image.h"
#include "engine/render/render_stats.h"

namespace eng {
class Camera;
}

namespace eng::render {

class Antialiasing;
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
  // The camera's 3D scene alone, drawn off-screen at the size and read back (CameraCapture while this
  // renderer lives); the bound framebuffer and the camera's pixel size stay as they were.
  PixelImage Capture(Camera& camera, int width, int height);

 private:
  std::unique_ptr<FontAtlas> _font;
  std::unique_ptr<QuadBatch> _batch;
  std::unique_ptr<TextureCache> _textures;
  std::unique_ptr<MeshCache> _meshes;
  std::unique_ptr<ScenePainter> _scene;
  std::unique_ptr<UiPainter> _ui;
  std::unique_ptr<Antialiasing> _antialiasing;  // made when a camera first asks for it
  RenderStats _stats;
  int _captureToken = 0;
};

}  // namespace eng::render
