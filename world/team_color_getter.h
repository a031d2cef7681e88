#pragma once
// The cache of team-colour material copies: one copy of a building's source material per colour id, shared
// by every building that wears it. Colours set on all copies (the windows' glow of the time of day) are also
// given to copies made later.
#include <map>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene3d/material.h"

class TeamColorGetter {
 public:
  static constexpr int ColorCount = 15;

  // The cached copy of defaultMaterial for colorId, made on first request; none for an id out of range.
  static eng::MaterialPtr GetTeamColorMaterial(const eng::MaterialPtr& defaultMaterial, int colorId);
  // Sets the colour property on every cached copy, and on every copy made from now on.
  static void ChangeColorInAllMaterials(const std::string& paramName, eng::Color color);
  static int GetCountOfMaterials();
  // Drops every copy and remembered colour (tests).
  static void Clear();

 private:
  static inline std::map<eng::MaterialPtr, std::vector<eng::MaterialPtr>> _teamMaterials;
  static inline std::map<std::string, eng::Color> _allMaterialsColors;
};
