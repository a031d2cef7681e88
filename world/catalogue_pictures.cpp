/*
 * Draws catalogue icons in code, so no image files are needed for them. Canvas fills convex
 * polygons and discs with smoothed edges, Building and Perk compose pictures from those shapes,
 * and the registering functions pass the drawing to the sprite library as callbacks under a sprite
 * name. Register follows both catalogue responses and also goes through the data present at the
 * time of the call. A catalogue sprite that already exists is kept, while a palette picture is
 * registered anew when its colour changes.
 */
#include "world/catalogue_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/render/sprite_library.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"
#include "world/building_models.h"
#include "world/team_color_palette.h"

using eng::Color;
using eng::Vector2;
using eng::render::PixelImage;

namespace {
constexpr int kBuildingSize = 256;
constexpr int kPerkSize = 128;
// The palette's picture shows this model.
constexpr const char* kPaletteModel = "Bakery";

// Draws over an image with 4 samples per pixel; points are in pixels, y down.
class Canvas {
 public:
  explicit Canvas(int size) : image(size, size) {}

  // A convex polygon, its corners in either winding.
  void Fill(const std::vector<Vector2>& points, Color color) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (const Vector2& p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    float area = 0;
    // Summing the cross products gives twice the signed area; its sign tells the winding and flips
    // the edge test below, so corners may run either way.
    for (size_t i = 0; i < points.size(); ++i) area += Cross(points[i], points[(i + 1) % points.size()], {0, 0});
    const float sign = area < 0 ? -1.0f : 1.0f;
    Cover(minX, maxX, minY, maxY, color, [&](Vector2 s) {
      // Inside means on the same side of every edge, which holds only for convex outlines; a
      // sample exactly on an edge counts as inside.
      for (size_t i = 0; i < points.size(); ++i)
        if (sign * Cross(points[i], points[(i + 1) % points.size()], s) < 0) return false;
      return true;
    });
  }
  void Rect(float x, float y, float w, float h, Color color) { Fill({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color); }
  void Disc(Vector2 c, float r, Color color) {
    Cover(c.x - r, c.x + r, c.y - r, c.y + r, color, [&](Vector2 s) { return (s - c).sqrMagnitude() <= r * r; });
  }

  PixelImage image;

 private:
  static float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

  template <class Inside>
  void Cover(float minX, float maxX, float minY, float maxY, Color color, const Inside& inside) {
    const int size = image.width();
    // Bounds are cut to the image, so shapes may reach past its border.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(size - 1, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(size - 1, static_cast<int>(std::ceil(maxY)));
    static constexpr std::array<Vector2, 4> kSamples{{{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}};
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        int hits = 0;
        // Coverage scales the alpha: two of four samples inside with a colour of alpha 0.5 blend
        // at 0.25.
        for (Vector2 s : kSamples) hits += inside({x + s.x, y + s.y});
        if (hits) Blend(x, y, color, hits / 4.0f * color.a);
      }
  }
  void Blend(int x, int y, Color color, float alpha) {
    const eng::Color32 was = image.Get(x, y);
    const Color under(was.r / 255.0f, was.g / 255.0f, was.b / 255.0f, was.a / 255.0f);
    // Colours are stored without their alpha multiplied in, so the mix is divided by the resulting
    // alpha. On an empty pixel the new colour therefore stays unchanged, and a zero result returns
    // before the division.
    const float outA = alpha + under.a * (1 - alpha);
    if (outA <= 0) return;
    auto mix = [&](float c, float u) { return (c * alpha + u * under.a * (1 - alpha)) / outA; };
    image.Set(x, y, Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA));
  }
};

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The sprite file name of a catalogue name (blanks as "_"); none for a name that is no plain file name.
std::optional<std::string> FileName(std::string name) {
  // The name becomes the last part of a sprite path, where a separator or ".." would lead to
  // another folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) return std::nullopt;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}
}  // namespace

PixelImage CataloguePictures::Building(const BuildingShape& shape, Color tint) {
  Canvas canvas(kBuildingSize);
  const float w = shape.footprint.x, depth = shape.footprint.y, h = shape.height;
  // A flat roof ignores roofHeight and gets a low edge of 0.6.
  const float roof = shape.roofKind == RoofKind::Flat ? 0.6f : shape.roofHeight;
  const Vector2 d{depth * 0.5f, depth * 0.38f};  // the depth axis, drawn up and to the right
  const float extentX = w + d.x + 4, extentY = h + roof + d.y + 3;
  // One scale for both axes keeps the proportions; the longer extent fills 256 - 24 = 232 pixels,
  // so an extent of 23.2 units is drawn at 10 pixels per unit.
  const float scale = (kBuildingSize - 24) / std::max(extentX, extentY);
  // Pixel position of the front wall's lower left corner, moved in by the 2 and 1.5 units that the
  // plot sticks out beyond it.
  const Vector2 origin{(kBuildingSize - extentX * scale) / 2 + 2 * scale, kBuildingSize - (kBuildingSize - extentY * scale) / 2 - 1.5f * scale};
  auto at = [&](float x, float y) { return Vector2{origin.x + x * scale, origin.y - y * scale}; };

  const Color wall = shape.wall * tint, side = Shade(wall, 0.72f), roofColor = shape.roof, roofDark = Shade(roofColor, 0.75f);
  // The plot under the building.
  canvas.Fill({at(-2, -1.5f), at(w + 2, -1.5f), at(w + 2 + d.x * 1.2f, -1.5f + d.y * 1.2f), at(-2 + d.x * 1.2f, -1.5f + d.y * 1.2f)},
              {0.42f, 0.56f, 0.36f, 1});
  // Later shapes cover earlier ones. The gable's slopes go first, so that the walls and the front
  // triangle hide the parts behind them; the other roofs follow after the walls.
  if (shape.roofKind == RoofKind::Gable) {
    canvas.Fill({at(0, h), at(w / 2, h + roof), at(w / 2 + d.x, h + roof + d.y), at(d.x, h + d.y)}, roofColor);
    canvas.Fill({at(w / 2, h + roof), at(w, h), at(w + d.x, h + d.y), at(w / 2 + d.x, h + roof + d.y)}, roofDark);
  }
  canvas.Fill({at(w, 0), at(w + d.x, d.y), at(w + d.x, h + d.y), at(w, h)}, side);
  canvas.Fill({at(0, 0), at(w, 0), at(w, h), at(0, h)}, wall);
  switch (shape.roofKind) {
    case RoofKind::Flat:
      canvas.Fill({at(0, h), at(w, h), at(w + d.x, h + d.y), at(d.x, h + d.y)}, roofColor);
      canvas.Fill({at(0, h), at(w, h), at(w, h + roof), at(0, h + roof)}, roofDark);
      break;
    case RoofKind::Gable:
      canvas.Fill({at(0, h), at(w, h), at(w / 2, h + roof)}, Shade(wall, 0.92f));
      break;
    case RoofKind::Pyramid: {
      const Vector2 apex = at(w / 2 + d.x / 2, h + roof + d.y / 2);
      canvas.Fill({at(w, h), at(w + d.x, h + d.y), apex}, roofDark);
      canvas.Fill({at(0, h), at(w, h), apex}, roofColor);
      break;
    }
  }
  if (shape.windows) {
    const int floors = std::max(1, shape.floors);
    const float floorHeight = h / floors;
    // About one column per 3.5 units, but at least two: a width of 14 gives 4 columns, with the
    // door in the third on the ground floor.
    const int columns = std::max(2, static_cast<int>(w / 3.5f));
    const float cellWidth = w / columns;
    const Color glass = ProceduralModels::kWindow, glassSide = Shade(glass, 0.8f);
    for (int floor = 0; floor < floors; ++floor) {
      const float y = floor * floorHeight + floorHeight * 0.3f, wh = floorHeight * 0.45f;
      for (int c = 0; c < columns; ++c) {
        const bool door = floor == 0 && c == columns / 2;
        const float x = c * cellWidth + cellWidth * 0.25f, ww = cellWidth * 0.5f;
        if (door) canvas.Fill({at(x, 0), at(x + ww, 0), at(x + ww, y + wh), at(x, y + wh)}, Shade(shape.roof, 0.6f));
        else canvas.Fill({at(x, y), at(x + ww, y), at(x + ww, y + wh), at(x, y + wh)}, glass);
      }
      for (int c = 0; c < 2; ++c) {
        // Shares of the depth axis, 0.2 to 0.42 and 0.6 to 0.82. Moving x and y by the same share
        // keeps these windows parallel to the slanted wall.
        const float t0 = 0.2f + c * 0.4f, t1 = t0 + 0.22f;
        canvas.Fill({at(w + d.x * t0, y + d.y * t0), at(w + d.x * t1, y + d.y * t1), at(w + d.x * t1, y + wh + d.y * t1),
                     at(w + d.x * t0, y + wh + d.y * t0)},
                    glassSide);
      }
    }
  }
  // The image is a member of a local object, which a plain return would copy.
  return std::move(canvas.image);
}

PixelImage CataloguePictures::Perk(const std::string& name, bool positive) {
  Canvas canvas(kPerkSize);
  // The hue depends on the name alone, so both pictures of a perk share their background.
  const float hue = static_cast<float>(std::hash<std::string>{}(name) % 360) / 360.0f;
  const float c = kPerkSize / 2.0f;
  canvas.Disc({c, c}, c - 2, Color::HSVToRGB(hue, 0.55f, 0.78f));
  // The crate: a lid, a body and two planks.
  const Color wood{0.86f, 0.66f, 0.38f, 1}, dark{0.55f, 0.38f, 0.2f, 1};
  canvas.Rect(34, 44, 60, 48, wood);
  canvas.Rect(30, 36, 68, 12, dark);
  canvas.Rect(34, 62, 60, 5, dark);
  canvas.Rect(34, 78, 60, 5, dark);
  // The badge: an arrow up for what the building makes, down for what it needs.
  const Vector2 badge{98, 98};
  canvas.Disc(badge, 26, {0.1f, 0.1f, 0.12f, 1});
  canvas.Disc(badge, 22, positive ? Color(0.28f, 0.78f, 0.36f, 1) : Color(0.9f, 0.36f, 0.24f, 1));
  const float s = positive ? -1.0f : 1.0f;  // pixels grow downwards
  // With s = -1 the tip lies at y = 85 and the base at 99, an arrow up; with s = 1 the tip is at
  // 111 and the base at 97. The shaft below overlaps the base by 2 pixels, leaving no gap.
  canvas.Fill({{badge.x - 12, badge.y - s * 1}, {badge.x, badge.y + s * 13}, {badge.x + 12, badge.y - s * 1}}, Color::white());
  canvas.Rect(badge.x - 4.5f, positive ? badge.y - 1 : badge.y - 12, 9, 13, Color::white());
  return std::move(canvas.image);
}

void CataloguePictures::RegisterPalette(TeamColorPalette& palette) {
  // Each picture is registered again only when its colour changed.
  static std::map<std::string, Color> drawn;
  const BuildingShape shape = BuildingModels::ShapeOf(kPaletteModel);
  // Rebuilt in id order, so the index in the list equals the colour id.
  palette.BuildingSprites.clear();
  for (int id = 0; id < palette.ColorCount(); ++id) {
    std::string sprite = PaletteFolder + std::to_string(id);
    const Color color = palette.GetColorById(id);
    auto it = drawn.find(sprite);
    if (!eng::render::SpriteLibrary::Contains(sprite) || it == drawn.end() || it->second != color) {
      // Shape and colour are captured by value, so the callback does not depend on these locals.
      eng::render::SpriteLibrary::RegisterDrawn(sprite, [shape, color] { return Building(shape, color); });
      drawn[sprite] = color;
    }
    palette.BuildingSprites.push_back(std::move(sprite));
  }
}

void CataloguePictures::Register() {
  // Guards against adding the handlers again when Register is called repeatedly.
  static bool listening = false;
  if (!listening) {
    BuildsCatalogController::OnBuildsCatalogResponseGetted.Add(AddBuildTypes);
    PerksCatalogController::OnPerksCatalogResponseGetted.Add(AddPerks);
    listening = true;
  }
  // The catalogues may already be filled, in which case waiting for the next response would leave
  // them without pictures.
  AddBuildTypes();
  AddPerks();
}

void CataloguePictures::AddBuildTypes() {
  for (const auto& [id, type] : BuildsCatalogController::AllBuilds) {
    const std::string name = type.name.Text();
    const std::optional<std::string> file = FileName(name);
    if (!file) continue;
    const std::string sprite = "MarketSprites/" + *file;
    // Model keys drop blanks while sprite names replace them: "Ice Shop" uses the model IceShop
    // and the sprite Ice_Shop.
    std::string model = name;
    std::erase(model, ' ');
    if (!eng::render::SpriteLibrary::Contains(sprite))
      eng::render::SpriteLibrary::RegisterDrawn(
          sprite, [shape = BuildingModels::ShapeOf(model)] { return Building(shape, Color::white()); });
  }
}

void CataloguePictures::AddPerks() {
  for (const auto& perk : PerksCatalogController::PerksCatalogResponse.data.perks) {
    const std::string name = perk.name.Text();
    const std::optional<std::string> file = FileName(name);
    if (!file) continue;
    for (bool positive : {true, false}) {
      const std::string sprite = "PerkSprites/" + *file + (positive ? "_P" : "_N");
      // Of several perks with the same name, the first one registers the picture.
      if (!eng::render::SpriteLibrary::Contains(sprite))
        eng::render::SpriteLibrary::RegisterDrawn(sprite, [name, positive] { return Perk(name, positive); });
    }
  }
}
