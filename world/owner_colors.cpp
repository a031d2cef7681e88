/*
 * Defaults that ignore their arguments; an installed subclass overrides both.
 */
#include "world/owner_colors.h"

eng::Color OwnerColors::OfStreet(int) { return eng::Color::white(); }

eng::Color OwnerColors::OfOwner(const std::string&) { return eng::Color::white(); }
