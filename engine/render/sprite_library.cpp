#include "engine/render/sprite_library.h"

#include "engine/ui/sprite_catalogue.h"

namespace eng::render {

uint64_t SpriteLibrary::_revision = 0;

std::map<std::string, PixelImage, std::less<>>& SpriteLibrary::Pictures() {
  static std::map<std::string, PixelImage, std::less<>> pictures;
  return pictures;
}

void SpriteLibrary::Register(const std::string& name, PixelImage image) {
  Pictures()[name] = std::move(image);
  ui::SpriteCatalogue::Register(name);  // a sprite with a picture exists for the interface too
  ++_revision;
}

bool SpriteLibrary::RegisterFile(const std::string& name, const std::string& path) {
  auto image = PixelImage::LoadFile(path);
  if (!image) return false;
  Register(name, std::move(*image));
  return true;
}

void SpriteLibrary::Unregister(const std::string& name) {
  if (Pictures().erase(name)) ++_revision;
  ui::SpriteCatalogue::Unregister(name);
}

const PixelImage* SpriteLibrary::Find(const std::string& name) {
  auto it = Pictures().find(name);
  return it == Pictures().end() ? nullptr : &it->second;
}

}  // namespace eng::render
