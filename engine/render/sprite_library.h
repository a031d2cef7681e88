#pragma once
// Pictures for sprite names (interface images, materials' textures). A name without a picture draws
// as a flat rectangle in the element's colour.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/render/pixel_image.h"

namespace eng::render {

class SpriteLibrary {
 public:
  static void Register(const std::string& name, PixelImage image);
  // A picture drawn in code when it is first looked up, so that pictures nobody shows take no memory.
  static void RegisterDrawn(const std::string& name, std::function<PixelImage()> draw);
  // False (with an error line) when the file cannot be read.
  static bool RegisterFile(const std::string& name, const std::string& path);
  static void Unregister(const std::string& name);
  // The name's picture, drawn now when it was registered to be drawn.
  static const PixelImage* Find(const std::string& name);
  // Whether the name has a picture, drawn or still to be drawn.
  static bool Contains(const std::string& name);
  // Raised by every change, so drawn textures can be refreshed.
  static uint64_t revision() { return _revision; }

 private:
  struct Picture {
    PixelImage image;
    std::function<PixelImage()> draw;  // set until the picture is drawn
  };
  static std::map<std::string, Picture, std::less<>>& Pictures();
  static void Store(const std::string& name, Picture picture);
  static uint64_t _revision;
};

}  // namespace eng::render
