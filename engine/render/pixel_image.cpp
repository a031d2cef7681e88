/*
 * Keeps pictures as tightly packed RGBA bytes and moves them from and to files through stb, whose
 * implementation is compiled here and so must not be defined in a second source. Get and Set share
 * one index formula and both tolerate positions outside the picture. A decoded file is copied into
 * the picture's own vector, so nothing of stb's memory outlives a load.
 */
#include "engine/render/pixel_image.h"

#include <cstring>

#include "engine/core/log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng::render {

PixelImage::PixelImage(int width, int height, Color32 fill)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
  for (size_t i = 0; i < _pixels.size(); i += 4) {
    _pixels[i] = fill.r;
    _pixels[i + 1] = fill.g;
    _pixels[i + 2] = fill.b;
    _pixels[i + 3] = fill.a;
  }
}

Color32 PixelImage::Get(int x, int row) const {
  if (x < 0 || row < 0 || x >= _width || row >= _height) return {};
  // The first of the pixel's four bytes: in a picture 10 wide, x 3 of row 2 starts at (2 * 10 + 3)
  // * 4 = 92.
  const uint8_t* p = &_pixels[(static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int row, Color32 c) {
  if (x < 0 || row < 0 || x >= _width || row >= _height) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(row) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool PixelImage::WritePng(const std::string& path) const {
  if (empty() || !stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
    Log::Error("Could not write the picture " + path);
    return false;
  }
  return true;
}

std::optional<PixelImage> PixelImage::LoadFile(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The 4 makes stb expand any file to RGBA, so its buffer has just the size that is copied below;
  // channels only receives the file's own count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Could not read the picture " + path + ": " + stbi_failure_reason());
    return std::nullopt;
  }
  PixelImage out(w, h);
  std::memcpy(out._pixels.data(), data, out._pixels.size());
  stbi_image_free(data);
  return out;
}

}  // namespace eng::render
