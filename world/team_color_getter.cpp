#include "world/team_color_getter.h"

#include "engine/core/log.h"

eng::MaterialPtr TeamColorGetter::GetTeamColorMaterial(const eng::MaterialPtr& defaultMaterial, int colorId) {
  if (!defaultMaterial || colorId < 0 || colorId >= ColorCount) {
    eng::Log::Error("No team colour material for colour id " + std::to_string(colorId));
    return nullptr;
  }
  std::vector<eng::MaterialPtr>& copies = _teamMaterials[defaultMaterial];
  copies.resize(ColorCount);
  eng::MaterialPtr& copy = copies[static_cast<size_t>(colorId)];
  if (!copy) {
    copy = defaultMaterial->Copy(defaultMaterial->name() + "_copy");
    for (const auto& [param, color] : _allMaterialsColors) copy->SetColor(param, color);
  }
  return copy;
}

void TeamColorGetter::ChangeColorInAllMaterials(const std::string& paramName, eng::Color color) {
  _allMaterialsColors[paramName] = color;
  for (auto& [source, copies] : _teamMaterials)
    for (auto& copy : copies)
      if (copy) copy->SetColor(paramName, color);
}

int TeamColorGetter::GetCountOfMaterials() {
  int count = 0;
  for (const auto& [source, copies] : _teamMaterials)
    for (const auto& copy : copies) count += copy ? 1 : 0;
  return count;
}

void TeamColorGetter::Clear() {
  _teamMaterials.clear();
  _allMaterialsColors.clear();
}
