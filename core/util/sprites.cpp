/*
 * Builds a picture path from folder, name and suffix, and returns it only for a plain name whose
 * path the sprite catalogue contains.
 */
#include "core/util/sprites.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/ui/sprite_catalogue.h"

namespace {
bool PlainName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// folder + name (blanks as "_") + suffix.
std::string PathOf(const std::string& folder, const std::string& name, const std::string& suffix) {
  // Blanks are replaced in a copy, so "Fast Hands" with positive set becomes
  // "PerkSprites/Fast_Hands_P".
  std::string fileName = name;
  std::replace(fileName.begin(), fileName.end(), ' ', '_');
  return folder + fileName + suffix;
}
}  // namespace

std::optional<std::string> Sprites::GetPerkSprite(const std::string& name, bool positive) {
  std::string path = PathOf("PerkSprites/", name, positive ? "_P" : "_N");
  // PlainName looks at the raw name before the catalogue is asked, so "../x" gives none whatever
  // the catalogue holds, and is logged like a missing sprite.
  if (!PlainName(name) || !eng::ui::SpriteCatalogue::Contains(path)) {
    // Screens draw a picture many times: a missing one is reported once.
    static std::unordered_set<std::string> reported;
    if (reported.insert(path).second) eng::Log::Error("There is no sprite in " + path);
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> Sprites::GetMarketSprite(const std::string& name) {
  std::string path = PathOf("MarketSprites/", name, "");
  if (!PlainName(name) || !eng::ui::SpriteCatalogue::Contains(path)) return std::nullopt;
  return path;
}
