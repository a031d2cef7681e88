/*
 * Keeps one picture per name, either ready pixels or a function that makes them, in a map shared
 * by the whole program. Registration goes through Store, which replaces what the name had, tells
 * the interface's catalogue and raises the revision that caches compare. Find turns a stored
 * function into pixels on the first lookup.
 */
#include "engine/render/sprite_library.h"

#include "engine/ui/sprite_catalogue.h"

namespace eng::render {

uint64_t SpriteLibrary::_revision = 0;

std::map<std::string, SpriteLibrary::Picture, std::less<>>& SpriteLibrary::Pictures() {
  static std::map<std::string, Picture, std::less<>> pictures;
  return pictures;
}

void SpriteLibrary::Store(const std::string& name, Picture picture) {
  Pictures()[name] = std::move(picture);
  ui::SpriteCatalogue::Register(name);  // a sprite with a picture exists for the interface too
  ++_revision;
}

void SpriteLibrary::Register(const std::string& name, PixelImage image) { Store(name, {std::move(image), {}}); }

void SpriteLibrary::RegisterDrawn(const std::string& name, std::function<PixelImage()> draw) {
  Store(name, {{}, std::move(draw)});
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
  if (it == Pictures().end()) return nullptr;
  Picture& picture = it->second;
  // Drawing leaves the revision alone: no earlier lookup can have returned other pixels for this
  // registration.
  if (picture.draw) {
    picture.image = picture.draw();
    picture.draw = nullptr;
  }
  return &picture.image;
}

bool SpriteLibrary::Contains(const std::string& name) { return Pictures().contains(name); }

}  // namespace eng::render
