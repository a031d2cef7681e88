/*
 * Hands out coloured copies of source materials, making each on its first request and reusing it
 * afterwards. The cache maps a source material to a vector indexed by colour id, so an entry stays
 * null until that colour is asked for, and every walk over the copies skips nulls. Colours set on
 * all copies are also remembered and replayed on new ones, while float values reach only the
 * copies that exist at the time of the call.
 */
#include "world/team_color_getter.h"

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "world/team_color_controller.h"

namespace {
// Names of the copies only: they leave the game's shared sequence alone.
eng::RandomGenerator& MaterialNames() {
  static eng::RandomGenerator names(7741);
  return names;
}
}  // namespace

eng::MaterialPtr TeamColorGetter::GetTeamColorMaterial(const eng::MaterialPtr& defaultMaterial, int colorId) {
  const int count = TeamColorController::ColorCount();
  if (count <= 0) {
    eng::Log::Error("No team colour palette: no colour material for colour id " + std::to_string(colorId));
    return nullptr;
  }
  if (!defaultMaterial || colorId < 0 || colorId >= count) {
    eng::Log::Error("No team colour material for colour id " + std::to_string(colorId));
    return nullptr;
  }
  std::vector<eng::MaterialPtr>& copies = _teamMaterials[defaultMaterial];
  // The vector only grows, and it does so before the reference to its element is taken, since a
  // resize could leave that reference dangling.
  if (copies.size() < static_cast<size_t>(count)) copies.resize(static_cast<size_t>(count));
  eng::MaterialPtr& copy = copies[static_cast<size_t>(colorId)];
  if (!copy) {
    // The number in the name may repeat; the cache finds copies by source material and colour id,
    // not by name.
    copy = defaultMaterial->Copy("InstancedTeamColorMat_" + std::to_string(MaterialNames().Range(1000, 10000)));
    copy->SetColor(_colorParamName, GetTeamColor(colorId));
    for (const auto& [param, color] : _allMaterialsColors) copy->SetColor(param, color);
  }
  return copy;
}

eng::Color TeamColorGetter::GetTeamColor(int colorId) { return TeamColorController::GetColorByColorId(colorId); }

void TeamColorGetter::ChangeParamInAllMaterials(const std::string& paramName, float value) {
  for (auto& [source, copies] : _teamMaterials)
    for (auto& copy : copies)
      if (copy) copy->SetFloat(paramName, value);
}

void TeamColorGetter::ChangeParamInColorFamily(int colorId, const std::string& paramName, float value) {
  if (colorId < 0) return;
  // The size check also skips sources whose vector does not reach this id.
  for (auto& [source, copies] : _teamMaterials)
    if (static_cast<size_t>(colorId) < copies.size() && copies[static_cast<size_t>(colorId)])
      copies[static_cast<size_t>(colorId)]->SetFloat(paramName, value);
}

void TeamColorGetter::ChangeColorInAllMaterials(const std::string& paramName, eng::Color color) {
  // Remembered even while there are no copies, so the order of this call and the first request
  // does not matter.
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

std::string TeamColorGetter::GetInfo() {
  return "Materials familys: " + std::to_string(_teamMaterials.size()) + " | Materials total: " +
         std::to_string(GetCountOfMaterials());
}

void TeamColorGetter::Clear() {
  _teamMaterials.clear();
  _allMaterialsColors.clear();
}
