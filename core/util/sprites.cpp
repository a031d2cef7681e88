#include "core/util/sprites.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/sprite_catalogue.h"

std::optional<std::string> Sprites::GetPerkSprite(const std::string& name, bool positive) {
  std::string fileName = name;
  std::replace(fileName.begin(), fileName.end(), ' ', '_');
  std::string path = "PerkSprites/" + fileName + (positive ? "_P" : "_N");
  if (!eng::ui::SpriteCatalogue::Contains(path)) {
    eng::Log::Error("There is no sprite in " + path);
    return std::nullopt;
  }
  return path;
}
