/*
 * Uploads pictures on first request and drops the sprite textures once the library's revision
 * moves, so returned sprite pointers last only until then; the glyph sheet stays.
 */
#include "engine/render/texture_cache.h"

#include "engine/render/glyph_sheet.h"
#include "engine/render/sprite_library.h"

namespace eng::render {

const Texture* TextureCache::Sprite(const std::string& name) {
  if (_revision != SpriteLibrary::revision()) {
    _sprites.clear();
    _revision = SpriteLibrary::revision();
  }
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second.get();
  const PixelImage* picture = SpriteLibrary::Find(name);
  // A missing picture is remembered as null too, sparing repeated lookups.
  auto& slot = _sprites[name];
  if (picture) slot = std::make_unique<Texture>(*picture);
  return slot.get();
}

const Texture& TextureCache::Glyphs() {
  if (!_glyphSheet) _glyphSheet = std::make_unique<Texture>(GlyphSheet::Image());
  return *_glyphSheet;
}

}  // namespace eng::render
