#pragma once
// The street colours of the city and a building picture in each, indexed by colour id.
#include <string>
#include <vector>

#include "engine/math/color.h"

struct TeamColorPalette {
  std::vector<eng::Color> _teamColors;
  // Sprite names, one per colour id.
  std::vector<std::string> BuildingSprites;

  int ColorCount() const { return static_cast<int>(_teamColors.size()); }
  // Black, with an error line, for an id outside the palette.
  eng::Color GetColorById(int colorId) const;
};
