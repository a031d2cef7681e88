#pragma once
// The street colours of the city, indexed by colour id.
#include <vector>

#include "engine/math/color.h"

struct TeamColorPalette {
  std::vector<eng::Color> _teamColors;

  int ColorCount() const { return static_cast<int>(_teamColors.size()); }
  // Black, with an error line, for an id outside the palette.
  eng::Color GetColorById(int colorId) const;
};
