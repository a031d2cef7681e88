/*
 * Puts together the city's one TeamColorController with its palette, border materials, cell size
 * and outline template. The controller makes no outlines here; it instantiates the template later,
 * in its own Initialize, once for each street and twice for the disputed ground.
 */
#include "world/team_color_authoring.h"

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "world/catalogue_pictures.h"
#include "world/city_layout.h"
#include "world/city_shaders.h"
#include "world/outline_builder.h"
#include "world/team_color_controller.h"

namespace {

// Colour id 0 is the player's until he picks another; neighbours in id order differ in hue.
const std::vector<eng::Color> kPalette{
    {0.98f, 0.76f, 0.16f, 1}, {0.86f, 0.2f, 0.18f, 1},  {0.2f, 0.46f, 0.92f, 1},  {0.2f, 0.72f, 0.3f, 1},
    {0.62f, 0.3f, 0.84f, 1},  {0.98f, 0.5f, 0.12f, 1},  {0.12f, 0.72f, 0.76f, 1}, {0.92f, 0.36f, 0.62f, 1},
    {0.56f, 0.38f, 0.2f, 1},  {0.58f, 0.8f, 0.18f, 1},  {0.26f, 0.3f, 0.66f, 1},  {0.84f, 0.82f, 0.3f, 1},
    {0.42f, 0.64f, 0.9f, 1},  {0.72f, 0.14f, 0.36f, 1}, {0.46f, 0.48f, 0.54f, 1},
};

// Makes a separate material on each call, so the three borders keep their own tint and fill.
eng::MaterialPtr Border(const char* name, eng::Color tint, float fill) {
  auto material = eng::Material::Create(CityShaders::kTerritoryBorder, name);
  material->SetColor(CityShaders::kColor, tint);
  material->SetFloat(CityShaders::kFillIntensity, fill);
  return material;
}

// The filter and renderer go on first, so they are already there when OutlineBuilder is added.
void BuildOutline(eng::GameObject& root) {
  root.AddComponent<eng::MeshFilter>();
  root.AddComponent<eng::MeshRenderer>();
  root.AddComponent<OutlineBuilder>();
}

}  // namespace

TeamColorController* TeamColorAuthoring::Build(eng::Transform* parent) {
  // Static because the controller keeps only its address and instantiates from it long after this
  // function has returned.
  static const eng::Template outline{"OutlineBuilder", BuildOutline};
  auto* controller = eng::GameObject::Create("TeamColors", parent)->AddComponent<TeamColorController>();
  controller->TeamColorPaletteObj._teamColors = kPalette;
  // The colours are assigned first, so the palette is already full when it is registered.
  CataloguePictures::RegisterPalette(controller->TeamColorPaletteObj);
  controller->_defaultBorderMatrial = Border("DefaultBorder", eng::Color::white(), 0);
  // The bought fence: a warmer, brighter band.
  controller->_eliteBorderMatrial = Border("EliteBorder", {1, 0.9f, 0.6f, 1}, 0.12f);
  controller->_disputeMaterial = Border("DisputeBorder", {1, 1, 1, 0.85f}, 0.25f);
  controller->cellsize = CityLayout::CellSize;
  controller->OutlinePrefab = &outline;
  return controller;
}
