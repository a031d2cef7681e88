#pragma once
// The shaders of the city's materials and the material properties each one reads, declared to the painter.
// Any other shader name draws lit with the base colour, the main texture and the emission.
//
// Team-colour buildings (kTeamColorBuilding, kTeamColorElite): vertex colour times kColor; the mesh's second
// uv set says where the surface wears kTeamColor (x) and where its windows glow with kEmissionColor times
// kEmissionPower (y); kWhiteCoef fades it all to white. The elite shader adds a golden sheen. Territory
// borders (kTerritoryBorder): unlit, blended, vertex colour times kColor; the vertex alpha is 1 on the
// outline's edge and 0 inside, where the band shows with kFillIntensity of the material's alpha. Traffic
// lamps (kTrafficLamp): lit, glowing with kEmissionColor while kIsGreen is 1 and kEmissionColorOff while 0.
// Skyboxes (kSky): kZenithColor overhead, kHorizonColor at the horizon, the sun's glow in kSunColor.
#include "ambience/traffic_controller.h"

class CityShaders {
 public:
  static constexpr const char* kTeamColorBuilding = "Custom/TeamColorBuildingShader";
  static constexpr const char* kTeamColorElite = "Custom/TeamColorElite";
  static constexpr const char* kTerritoryBorder = "Custom/TerritoryBorder";
  static constexpr const char* kTrafficLamp = "Custom/TrafficLamp";
  static constexpr const char* kSky = "Custom/Sky";

  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kEmissionColor = "_emissionColor";
  static constexpr const char* kEmissionPower = "_emissionPower";
  static constexpr const char* kTeamColor = "_teamColor";
  static constexpr const char* kWhiteCoef = "_whiteCoef";
  static constexpr const char* kFillIntensity = "_fillIntensity";
  static constexpr const char* kIsGreen = TrafficController::kIsGreen;
  static constexpr const char* kEmissionColorOff = "_emissionColorOff";
  static constexpr const char* kZenithColor = "_zenithColor";
  static constexpr const char* kHorizonColor = "_horizonColor";
  static constexpr const char* kSunColor = "_sunColor";

  // Declares them to the painter (ShaderCatalogue); again is harmless.
  static void Declare();
};
