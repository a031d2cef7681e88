#pragma once
// Pictures for sprite names (interface images, materials' textures). A name without a picture draws
// as a flat rectangle in the element's colour.
#include <cstdint>
#include <map>
#include <string>

#include "engine/render/pixel_image.h"

namespace eng::render {

class SpriteLibrary {
 public:
  static void Register(const std::string& name, PixelImage image);
  // False (with an error line) when the file cannot be read.
  static bool RegisterFile(const std::string& name, const std::string& path);
  static void Unregister(const std::string& name);
  static const PixelImage* Find(const std::string& name);
  // Raised by every change, so drawn textures can be refreshed.
  static uint64_t revision() { return _revision; }

 private:
  static std::map<std::string, PixelImage, std::less<>>& Pictures();
  static uint64_t _revision;
};

}  // namespace eng::render
