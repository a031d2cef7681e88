/*
 * Checks a colour id against the palette before indexing, so that a bad id never reads outside the
 * vector.
 */
#include "world/team_color_palette.h"

#include <string>

#include "engine/core/log.h"

eng::Color TeamColorPalette::GetColorById(int colorId) const {
  if (colorId < 0 || colorId >= ColorCount()) {
    eng::Log::Error("Color No " + std::to_string(colorId) + "No exist. Out of bounds array");
    return eng::Color::black();
  }
  return _teamColors[static_cast<size_t>(colorId)];
}
