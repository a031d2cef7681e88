#pragma once
// Shader names the renderer knows. Any other name draws lit with "_Color", "_MainTex" and the mesh's
// vertex colours, plus a glow of "_emissionColor" times "_emissionPower" when the material has one; names
// starting with "Unlit/" draw without light.
//
// Team-colour buildings ("Custom/TeamColorBuildingShader", "Custom/TeamColorElite"): vertex colour
// times "_Color"; the mesh's second uv set says where the surface wears "_teamColor" (x) and where its
// windows glow with "_emissionColor" times "_emissionPower" (y); "_whiteCoef" fades it all to white.
// The elite shader adds a golden sheen. Territory borders ("Custom/TerritoryBorder"): unlit, blended,
// vertex colour times "_Color"; the vertex alpha is 1 on the outline's edge and 0 inside, where the
// band shows with "_fillIntensity" of the material's alpha.
namespace eng::render {

inline constexpr const char* kTeamColorBuildingShader = "Custom/TeamColorBuildingShader";
inline constexpr const char* kTeamColorEliteShader = "Custom/TeamColorElite";
inline constexpr const char* kTerritoryBorderShader = "Custom/TerritoryBorder";

}  // namespace eng::render
