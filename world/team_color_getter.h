#pragma once
// The cache of team-colour material copies: one copy of a building's source material per colour id of the
// palette, shared by every building that wears it. Colours set on all copies (the windows' glow of the time
// of day) are also given to copies made later.
#include <map>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene3d/material.h"

class TeamColorGetter {
 public:
  static constexpr const char* _colorParamName = "_teamColor";

  // The cached copy of defaultMaterial for colorId, made on first request with the palette's colour; none,
  // with an error line, for an id outside the palette or while there is no palette.
  static eng::MaterialPtr GetTeamColorMaterial(const eng::MaterialPtr& defaultMaterial, int colorId);
  static eng::Color GetTeamColor(int colorId);
  // Sets the float property on every cached copy.
  static void ChangeParamInAllMaterials(const std::string& paramName, float value);
  // Sets the float property on the copies of one colour id.
  static void ChangeParamInColorFamily(int colorId, const std::string& paramName, float value);
  // Sets the colour property on every cached copy, and on every copy made from now on.
  static void ChangeColorInAllMaterials(const std::string& paramName, eng::Color color);
  static int GetCountOfMaterials();
  // "Materials familys: <source materials> | Materials total: <copies>".
  static std::string GetInfo();
  // Drops every copy and remembered colour (tests).
  static void Clear();

 private:
  static inline std::map<eng::MaterialPtr, std::vector<eng::MaterialPtr>> _teamMaterials;
  static inline std::map<std::string, eng::Color> _allMaterialsColors;
};
