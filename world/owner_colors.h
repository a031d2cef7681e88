#pragma once
// The street colours the labels and effects wear, as two settable queries: the scene sets them to the team
// colours (OwnerLabels::Build); unset, every street reads white.
#include <functional>
#include <string>

#include "engine/math/color.h"

struct OwnerColors {
  // The colour of the street slot with that id.
  static inline std::function<eng::Color(int streetId)> ByStreetId;
  // The colour of that player's street.
  static inline std::function<eng::Color(const std::string& ownerId)> ByOwnerId;

  static eng::Color OfStreet(int streetId) { return ByStreetId ? ByStreetId(streetId) : eng::Color::white(); }
  static eng::Color OfOwner(const std::string& ownerId) { return ByOwnerId ? ByOwnerId(ownerId) : eng::Color::white(); }
};
