/*
 * Maps a building type's name to its badge and to whether it may stand on rented land, from one
 * table built in code. Both queries use the same exact name match, so listing a name in a unit
 * changes its badge and bars it from rented land at once.
 */
#include "hud/configuration_preset.h"

#include <algorithm>

std::unique_ptr<ConfigurationPreset> ConfigurationPreset::_instance;

namespace {
bool Lists(const ConfigurationPreset::Unit& unit, const std::string& name) {
  return std::find(unit.buildNames.begin(), unit.buildNames.end(), name) != unit.buildNames.end();
}

// The large institutions stand only on the owner's own land.
ConfigurationPreset Asset() {
  ConfigurationPreset preset;
  preset.units = {{"Institution", "UI/Store/ConfigInstitution", {"Bank", "Racket Club"}}};
  preset._default = "UI/Store/ConfigStandard";
  return preset;
}
}  // namespace

const ConfigurationPreset& ConfigurationPreset::GetInstance() {
  if (!_instance) _instance = std::make_unique<ConfigurationPreset>(Asset());
  return *_instance;
}

const std::string& ConfigurationPreset::GetSprite(const std::string& name) {
  const ConfigurationPreset& preset = GetInstance();
  for (const Unit& unit : preset.units)
    if (Lists(unit, name)) return unit.sprite;
  // "Bank" gets UI/Store/ConfigInstitution, an unlisted name UI/Store/ConfigStandard. The
  // reference points into the kept instance, so it stays valid after the call.
  return preset._default;
}

bool ConfigurationPreset::CanRent(const std::string& name) {
  const auto& units = GetInstance().units;
  return std::none_of(units.begin(), units.end(), [&name](const Unit& unit) { return Lists(unit, name); });
}
