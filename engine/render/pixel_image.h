#pragma once
// An RGBA picture with 8 bits per channel, rows from the top. Pixel lookups use screen coordinates
// (y up from the bottom-left), as the UI and cameras do.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"

namespace eng::render {

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Color32 fill = {0, 0, 0, 0});

  int width() const { return _width; }
  int height() const { return _height; }
  bool empty() const { return _pixels.empty(); }
  const std::vector<uint8_t>& bytes() const { return _pixels; }
  std::vector<uint8_t>& bytes() { return _pixels; }

  // Row 0 is the top row.
  Color32 Get(int x, int row) const;
  void Set(int x, int row, Color32 c);
  // y counts from the bottom row.
  Color32 AtScreen(int x, int y) const { return Get(x, _height - 1 - y); }

  // False with an error line when the file cannot be written.
  bool WritePng(const std::string& path) const;
  // None with an error line when the file is missing or not an image.
  static std::optional<PixelImage> LoadFile(const std::string& path);

 private:
  int _width = 0, _height = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace eng::render
