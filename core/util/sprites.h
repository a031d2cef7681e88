#pragma once
// Picture lookups by name. Names come from server text, so they are looked up in the sprite catalogue only,
// and a name with a path separator or ".." finds nothing.
#include <optional>
#include <string>

class Sprites {
 public:
  // The sprite "PerkSprites/" + name (blanks as "_") + "_P" or "_N"; none when no such sprite exists, with an
  // error line the first time for each path.
  static std::optional<std::string> GetPerkSprite(const std::string& name, bool positive);
  // The picture of a building type, "MarketSprites/" + name (blanks as "_"); none when there is no such sprite.
  static std::optional<std::string> GetMarketSprite(const std::string& name);
};
