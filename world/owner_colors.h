#pragma once
// The street colours the labels and effects wear. The scene installs the team colours (OwnerLabels::Build);
// with none installed every street reads white.
#include <string>

#include "engine/core/installable.h"
#include "engine/math/color.h"

class OwnerColors : public eng::Installable<OwnerColors> {
 public:
  virtual ~OwnerColors() = default;

  // The colour of the street slot with that id.
  virtual eng::Color OfStreet(int streetId);
  // The colour of that player's street.
  virtual eng::Color OfOwner(const std::string& ownerId);
};
