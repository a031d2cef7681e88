#pragma once
// GL textures of the sprite library's pictures and of the glyph sheet, made on first use in the
// current context and dropped when the library changes.
#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace eng::render {

class TextureCache {
 public:
  // None when no picture has that name.
  const Texture* Sprite(const std::string& name);
  const Texture& Glyphs();

 private:
  std::map<std::string, std::unique_ptr<Texture>, std::less<>> _sprites;
  std::unique_ptr<Texture> _glyphSheet;
  uint64_t _revision = 0;
};

}  // namespace eng::render
