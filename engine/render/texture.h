#pragma once
// A GL 2D texture: RGBA from a picture, or one alpha channel (font atlases). Linear filtering, clamped.
#include <cstdint>

#include "engine/render/gl.h"
#include "engine/render/pixel_image.h"

namespace eng::render {

class Texture {
 public:
  explicit Texture(const PixelImage& image);
  // A single-channel texture of the given size, cleared to 0.
  Texture(int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  GLuint id() const { return _id; }
  int width() const { return _width; }
  int height() const { return _height; }
  // Writes single-channel rows (top row first) into the rectangle at x, y (texel rows from the top).
  void UpdateAlpha(int x, int y, int width, int height, const uint8_t* pixels, int pitch);
  // Makes a single-channel texture taller: its rows stay where they are, the new ones are cleared to 0.
  void GrowAlpha(int height);

 private:
  GLuint _id = 0;
  int _width = 0, _height = 0;
};

}  // namespace eng::render
