/*
 * Keeps names in a set, so registering one twice counts once.
 */
#include "engine/ui/sprite_catalogue.h"

namespace eng::ui {

std::set<std::string>& SpriteCatalogue::Names() {
  // Created on first call, so static initialisers in other files can register.
  static std::set<std::string> names;
  return names;
}

void SpriteCatalogue::Register(const std::string& name) { Names().insert(name); }

void SpriteCatalogue::Unregister(const std::string& name) { Names().erase(name); }

bool SpriteCatalogue::Contains(const std::string& name) { return Names().count(name) > 0; }

}  // namespace eng::ui
