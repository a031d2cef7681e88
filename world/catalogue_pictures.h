#pragma once
// The pictures of the catalogues, drawn in code when first looked up: a building type's "MarketSprites/"
// picture from its city model's shape, a perk's "PerkSprites/" pictures ("_P" produced, "_N" needed), and
// the palette's building picture in each street colour.
#include <string>

#include "engine/math/color.h"
#include "engine/render/pixel_image.h"
#include "world/procedural_models.h"

struct TeamColorPalette;

class CataloguePictures {
 public:
  static constexpr const char* PaletteFolder = "TeamColorBuildings/";

  // Draws the pictures of the loaded catalogues and of every catalogue loaded from then on.
  static void Register();
  // The palette's building in every colour, named in its BuildingSprites.
  static void RegisterPalette(TeamColorPalette& palette);

  // The model seen from the front right, its walls times the tint.
  static eng::render::PixelImage Building(const BuildingShape& shape, eng::Color tint);
  // A crate on a disc of the name's hue, with a rising badge for a produced perk and a falling one for a need.
  static eng::render::PixelImage Perk(const std::string& name, bool positive);

 private:
  static void AddBuildTypes();
  static void AddPerks();
};
