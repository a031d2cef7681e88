#pragma once
// A framebuffer object with colour and depth, drawn into instead of a window (screenshots, tests).
#include "engine/render/gl.h"
#include "engine/render/pixel_image.h"

namespace eng::render {

class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  // Reallocates the buffers when the size changes.
  void Resize(int width, int height);
  void Bind() const;
  // The colour buffer, top row first.
  PixelImage ReadPixels() const;

 private:
  void Allocate();
  void Free();
  int _width, _height;
  GLuint _framebuffer = 0, _color = 0, _depth = 0;
};

}  // namespace eng::render
