/*
 * Writes the level and the count as plain decimal numbers, skipping an unset text.
 */
#include "hud/dwellers_per_level_unit.h"

#include <string>

#include "engine/ui/text.h"

void DwellersPerLevelUnit::Init(int level, int count) {
  if (_level) _level->SetText(std::to_string(level));
  if (_dwellersCount) _dwellersCount->SetText(std::to_string(count));
}
