/*
 * Tells the painter which program draws each city shader and which material property feeds each of
 * its inputs. The plain lit declaration is the fallback and also the base copied for buildings and
 * traffic lamps; borders and sky start from an empty one.
 */
#include "world/city_shaders.h"

#include "engine/render/shader_catalogue.h"

using eng::render::ShaderCatalogue;
using eng::render::ShaderDeclaration;
using Program = ShaderDeclaration::Program;

void CityShaders::Declare() {
  ShaderDeclaration lit;
  lit.baseColor = kColor;
  lit.texture = kMainTex;
  lit.emissionColor = kEmissionColor;
  lit.emissionPower = kEmissionPower;
  ShaderCatalogue::DeclareFallback(lit);

  ShaderDeclaration team = lit;
  team.program = Program::LitMasked;
  team.tint = kTeamColor;
  team.whiten = kWhiteCoef;
  ShaderCatalogue::Declare(kTeamColorBuilding, team);
  // The elite variant keeps all the inputs set above and changes just the program, so it has to
  // follow them.
  team.program = Program::LitMaskedSheen;
  ShaderCatalogue::Declare(kTeamColorElite, team);

  ShaderDeclaration border;
  border.program = Program::EdgeBand;
  border.baseColor = kColor;
  border.texture = kMainTex;
  border.fill = kFillIntensity;
  ShaderCatalogue::Declare(kTerritoryBorder, border);

  ShaderDeclaration lamp = lit;
  lamp.emissionSwitch = kIsGreen;
  lamp.emissionColorOff = kEmissionColorOff;
  ShaderCatalogue::Declare(kTrafficLamp, lamp);

  ShaderDeclaration sky;
  sky.program = Program::Sky;
  sky.baseColor = kZenithColor;
  sky.tint = kHorizonColor;
  sky.emissionColor = kSunColor;
  ShaderCatalogue::Declare(kSky, sky);
}
