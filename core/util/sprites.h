#pragma once
// Picture lookups by name.
#include <optional>
#include <string>

class Sprites {
 public:
  // The sprite "PerkSprites/" + name (blanks as "_") + "_P" or "_N"; none, with an error line, when no
  // such sprite exists.
  static std::optional<std::string> GetPerkSprite(const std::string& name, bool positive);
};
