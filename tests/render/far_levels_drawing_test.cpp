/*
 * Checks that buildings drawn through their street's far meshes look the same as the full ones,
 * and that buildings behind an opaque panel can be left out without a trace. Tests place buildings
 * through the fixture, which keeps them in a list that FarStreets reads through a callback to make
 * its batches. A frame has to run before a batch's thresholds can be forced, and the renderer's
 * counters are read straight after the render they describe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/scene_painter.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/far_batch.h"
#include "engine/scene3d/light.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "tests/render/render_fixture.h"
#include "world/city_shaders.h"
#include "world/far_streets.h"
#include "world/procedural_models.h"

namespace eng::testing {
namespace {
using render::PixelImage;

MaterialPtr TeamMaterial(Color team) {
  auto m = Material::Create(CityShaders::kTeamColorBuilding, "Team");
  m->SetColor(CityShaders::kTeamColor, team);
  return m;
}

// The largest gap among red, green and blue; alpha is ignored. (200, 50, 50) against (198, 53, 50)
// gives 3.
int Difference(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

class FarLevelsDrawingTest : public RenderTest {
 protected:
  // If the base set-up skips, nothing is created and both pointers stay null. The camera stands on
  // the -z side, so the tests sample walls and slopes facing -z.
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    auto* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 40, -70});
    go->transform()->LookAt({0, 6, 0});
    _camera = go->AddComponent<Camera>();
    auto* sun = GameObject::Create("Sun");
    sun->SetTag("MainLight");
    sun->transform()->SetRotation(Quaternion::Euler(50, -35, 0));
    _light = sun->AddComponent<Light>();
  }

  // The full mesh goes into the scene and the far mesh into the list, both from one shape. The
  // returned renderer is the key by which Remove finds the entry.
  MeshRenderer* Place(int street, const BuildingShape& shape, MaterialPtr material, Vector3 position) {
    auto* go = GameObject::Create("Building");
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Building(shape));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(material));
    _buildings.push_back({street, r, ProceduralModels::FarBuilding(shape)});
    return r;
  }
  // The entry goes first, so the callback can't hand FarStreets a renderer that has been
  // destroyed.
  void Remove(MeshRenderer* r) {
    std::erase_if(_buildings, [&](const FarStreets::Building& b) { return b.renderer == r; });
    Destroy(r->gameObject());
  }
  FarStreets* MakeStreets() {
    auto* streets = GameObject::Create("FarStreets")->AddComponent<FarStreets>();
    // Reads the fixture's list anew on each call, so buildings placed or removed later are picked
    // up without setting the source again.
    streets->SetSource([this](std::vector<FarStreets::Building>& out) { out.insert(out.end(), _buildings.begin(), _buildings.end()); });
    return streets;
  }
  // Every batch draws its members far (or near) whatever their size; after the frame that made them.
  static void Force(bool far) {
    // With both thresholds at 1000 a building's share of the view is below them, which means far;
    // at 0 no share is below, which means near. Equal values also leave no band in which the
    // previous level would persist.
    for (Component* c : FarBatch::Enabled().All()) {
      auto* batch = static_cast<FarBatch*>(c);
      batch->farBelow = batch->nearAbove = far ? 1e3f : 0;
    }
  }
  PixelImage RenderAs(bool far, const std::string& suffix) {
    // The frame lets FarStreets make or rebuild its batches; forced earlier, the thresholds would
    // miss batches that did not exist yet.
    Frames(1);
    Force(far);
    return Render(540, 960, suffix);
  }
  // The building's box on the screen, a few pixels wider.
  Rect ScreenBox(const MeshRenderer& r) const {
    const Bounds b = r.bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // The bits of k pick the signs of the box's eight corners: k = 5 is +x, -y, +z. All are
    // needed, since the perspective decides which of them lies outermost.
    for (int k = 0; k < 8; ++k) {
      const Vector3 p = _camera->WorldToScreenPoint(
          b.center + Vector3{k & 1 ? b.extents.x : -b.extents.x, k & 2 ? b.extents.y : -b.extents.y, k & 4 ? b.extents.z : -b.extents.z});
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3);
  }

  Camera* _camera = nullptr;
  Light* _light = nullptr;
  std::vector<FarStreets::Building> _buildings;
};

// Compares near and far twice: first each roof kind alone at one point, then the flat building
// under three looks, on its wall and over the image outside its box.
TEST_F(FarLevelsDrawingTest, NearAndFarBuildingKeepTeamColourMaskTintAndOutline) {
  BuildingShape shape;
  shape.windows = false;
  MeshRenderer* building = Place(1, shape, TeamMaterial({0.86f, 0.2f, 0.2f, 1}), {0, 0, 0});
  // Sloped roofs of the other kinds beside it, each in front of the camera in its turn.
  std::vector<std::pair<RoofKind, MeshRenderer*>> roofs{{RoofKind::Flat, building}};
  for (RoofKind kind : {RoofKind::Gable, RoofKind::Pyramid}) {
    BuildingShape sloped = shape;
    sloped.roofKind = kind;
    MeshRenderer* r = Place(1, sloped, TeamMaterial({0.86f, 0.2f, 0.2f, 1}), {0, 0, 0});
    // The three buildings stand on the same spot, so only one may be active at a time.
    r->gameObject()->SetActive(false);
    roofs.emplace_back(kind, r);
  }
  auto band = Material::Create(CityShaders::kTerritoryBorder, "Outline");
  band->SetColor(CityShaders::kColor, {0.2f, 0.45f, 0.9f, 1});
  band->SetFloat(CityShaders::kFillIntensity, 1);
  auto* outline = GameObject::Create("Outline");
  outline->transform()->SetPosition({0, 1, 0});
  outline->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Slab({30, 30}, 0.05f, Color::white()));
  outline->AddComponent<MeshRenderer>()->SetSharedMaterial(band);
  MakeStreets();
  auto tint = Material::Create("Standard", "InformationMapTint");
  tint->SetColor(CityShaders::kColor, {0.3f, 0.8f, 0.35f, 1});

  struct Look {
    const char* name;
    void (*apply)(MeshRenderer&, const MaterialPtr& tint);
  };
  // The looks build on each other in this order: the white mask stays on the team material until
  // the last look replaces that material. Lambdas without captures turn into function pointers, so
  // the tint comes in as an argument.
  const Look looks[] = {
      {"team colour", [](MeshRenderer&, const MaterialPtr&) {}},
      {"white mask", [](MeshRenderer& r, const MaterialPtr&) { r.sharedMaterial()->SetFloat(CityShaders::kWhiteCoef, 1); }},
      {"information map tint", [](MeshRenderer& r, const MaterialPtr& t) { r.SetSharedMaterial(t); }},
  };
  // Each roof shows the same from near and from afar.
  for (auto [kind, r] : roofs) {
    for (auto [other, o] : roofs) o->gameObject()->SetActive(o == r);
    const PixelImage near = RenderAs(false, "_roof_near");
    const PixelImage far = RenderAs(true, "_roof_far");
    const float top = kind == RoofKind::Flat ? shape.height + 0.6f : shape.height + shape.roofHeight / 2;
    // Half-way up a slope is also half-way from the centre to the eaves, taken as 0.3 beyond the
    // wall, on the camera's side. A footprint 10 deep gives -(5 + 0.3) / 2 = -2.65.
    const float z = kind == RoofKind::Flat ? 0 : -(shape.footprint.y / 2 + 0.3f) / 2;
    const Vector3 roof = _camera->WorldToScreenPoint({0, top, z});
    const int x = static_cast<int>(roof.x), y = static_cast<int>(roof.y);
    EXPECT_LE(Difference(near.AtScreen(x, y), far.AtScreen(x, y)), 2) << "roof " << static_cast<int>(kind);
    // Without this, a roof missing from both images would pass as equal.
    EXPECT_NE(near.AtScreen(x, y), Color32(render::ScenePainter::kSky)) << "roof " << static_cast<int>(kind);
  }
  for (auto [kind, r] : roofs) r->gameObject()->SetActive(r == building);

  Color32 lastWall;
  for (const Look& look : looks) {
    look.apply(*building, tint);
    const PixelImage near = RenderAs(false, std::string("_near_") + look.name);
    EXPECT_EQ(renderer().stats().meshesFar, 0) << look.name;
    const PixelImage far = RenderAs(true, std::string("_far_") + look.name);
    EXPECT_EQ(renderer().stats().meshesFar, 1) << look.name;
    const Rect box = ScreenBox(*building);
    const Vector3 wall = _camera->WorldToScreenPoint({0, shape.height * 0.6f, -shape.footprint.y / 2});
    const Color32 nearWall = near.AtScreen(static_cast<int>(wall.x), static_cast<int>(wall.y));
    EXPECT_LE(Difference(nearWall, far.AtScreen(static_cast<int>(wall.x), static_cast<int>(wall.y))), 2) << look.name;
    // Near and far could agree while both ignored the look, so the wall also has to differ from
    // the look before; the first is compared with a default Color32.
    EXPECT_GT(Difference(nearWall, lastWall), 20) << look.name << " shows on the wall";
    lastWall = nearWall;
    // The outline and everything else around the building stay as they were, pixel for pixel.
    int outside = 0, changed = 0, banded = 0;
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 540; ++x) {
        if (box.Contains({static_cast<float>(x), static_cast<float>(y)})) continue;
        ++outside;
        if (near.AtScreen(x, y) != far.AtScreen(x, y)) ++changed;
        if (near.AtScreen(x, y).b > near.AtScreen(x, y).r + 40) ++banded;
      }
    EXPECT_EQ(changed, 0) << look.name << " of " << outside;
    EXPECT_GT(banded, 500) << "the outline shows";
  }
}

TEST_F(FarLevelsDrawingTest, StreetRebuiltAfterPlacementRecolourAndRemovalMatchesAFreshBuild) {
  BuildingShape shape;
  const MaterialPtr red = TeamMaterial({0.86f, 0.2f, 0.2f, 1}), blue = TeamMaterial({0.2f, 0.45f, 0.9f, 1}),
                    green = TeamMaterial({0.2f, 0.75f, 0.3f, 1});
  MeshRenderer* first = Place(1, shape, red, {-16, 0, 0});
  Place(1, shape, red, {0, 0, 0});
  MeshRenderer* third = Place(1, shape, red, {16, 0, 0});
  Place(2, shape, blue, {-12, 0, 30});
  Place(2, shape, blue, {12, 0, 30});
  FarStreets* streets = MakeStreets();
  Frames(2);
  EXPECT_EQ(streets->rebuilds(), 2) << "once per street, not per frame";

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"placement", [&] { Place(1, shape, red, {12, 0, -22}); }},
      {"recolour", [&] { first->SetSharedMaterial(green); }},
      {"removal", [&] { Remove(third); }},
  };
  int rebuilds = streets->rebuilds();
  for (const Change& change : changes) {
    change.make();
    Frames(2);
    // The expected count goes up by one per change: 3, 4, 5. A change that rebuilt both streets
    // would give one more.
    EXPECT_EQ(streets->rebuilds(), ++rebuilds) << change.what << " rebuilds its street alone";
  }
  auto meshes = [] {
    std::vector<MeshPtr> all;
    for (Component* c : FarBatch::Enabled().All()) all.push_back(static_cast<FarBatch*>(c)->mesh());
    // Batches may be listed in another order after a fresh build, so sort by name, then by the
    // first vertex's x, before comparing them by index.
    std::sort(all.begin(), all.end(), [](const MeshPtr& a, const MeshPtr& b) {
      return std::make_pair(a->name(), a->vertices().front().x) < std::make_pair(b->name(), b->vertices().front().x);
    });
    return all;
  };
  const std::vector<MeshPtr> rebuilt = meshes();
  ASSERT_EQ(rebuilt.size(), 3u) << "street 1 in red and in green, street 2";
  const PixelImage before = RenderAs(true, "_rebuilt");
  // Three buildings at first in street 1 and two in street 2, one added, one removed: 3 + 2 + 1 -
  // 1 = 5.
  EXPECT_EQ(renderer().stats().meshesFar, 5);

  // The old batches must go before the new ones are made, or meshes() would collect both. The old
  // meshes stay readable through the pointers in rebuilt.
  Destroy(streets->gameObject());
  MakeStreets();
  const PixelImage fresh = RenderAs(true, "_fresh");
  const std::vector<MeshPtr> made = meshes();
  ASSERT_EQ(made.size(), rebuilt.size());
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(made[i]->vertices(), rebuilt[i]->vertices()) << made[i]->name();
    EXPECT_EQ(made[i]->triangles(), rebuilt[i]->triangles()) << made[i]->name();
    EXPECT_EQ(made[i]->colors(), rebuilt[i]->colors()) << made[i]->name();
    EXPECT_EQ(made[i]->uv2(), rebuilt[i]->uv2()) << made[i]->name();
  }
  // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print both images' bytes.
  EXPECT_TRUE(before.bytes() == fresh.bytes());
}

// Force is not called here, so the batches keep their own thresholds.
TEST_F(FarLevelsDrawingTest, FarLevelFollowsTheScreenSizeWithoutFlickering) {
  BuildingShape shape;
  MeshRenderer* building = Place(1, shape, TeamMaterial(Color::white()), {0, 0, 0});
  MakeStreets();
  Frames(1);
  // The share of the view's height that the building spans at a distance.
  const float tanHalf = std::tan(_camera->fieldOfView() * 0.5f * 3.14159265f / 180);
  auto standAt = [&](float share) {
    // Solves share = radius / (distance * tanHalf) for the distance. With a radius of 10 and a
    // field of view of 60, tanHalf is 0.577 and a share of 0.3 means standing 57.7 away.
    const float distance = building->bounds().extents.magnitude() / (share * tanHalf);
    _camera->transform()->SetPosition(building->bounds().center + Vector3{0, 0.6f, -0.8f} * distance);
    _camera->transform()->LookAt(building->bounds().center);
    Render(540, 960);
    return renderer().stats().meshesFar == 1;
  };
  const float middle = (FarStreets::kFarBelow + FarStreets::kNearAbove) / 2;
  struct Step {
    float share;
    bool far;
  };
  // The order matters: the same middle share, between the two thresholds, must give near when
  // coming from near and far when coming from far.
  const Step steps[] = {{0.3f, false}, {middle, false}, {FarStreets::kFarBelow * 0.9f, true}, {middle, true},
                        {FarStreets::kNearAbove * 1.1f, false}, {middle, false}};
  for (const Step& s : steps) EXPECT_EQ(standAt(s.share), s.far) << "at " << s.share;
}

TEST_F(FarLevelsDrawingTest, OpaquePanelLeavesThePixelsOutsideItAsBefore) {
  // With shadows on, a building behind the panel may still cast one onto visible ground, and that
  // has to stay.
  _light->shadows = LightShadows::Hard;
  BuildingShape shape;
  // Five columns of six make 30 buildings. No FarStreets is made here, so the street numbers have
  // no effect.
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 3; ++z) Place(1 + x, shape, TeamMaterial({0.86f, 0.2f, 0.2f, 1}), {24.0f * static_cast<float>(x), 0, 24.0f * static_cast<float>(z)});
  auto* ground = GameObject::Create("Ground");
  ground->AddComponent<MeshFilter>()->SetSharedMesh(ProceduralModels::Slab({300, 300}, 0.05f, {0.45f, 0.6f, 0.38f, 1}));
  ground->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard"));
  auto canvas = ui::UiNode::CreateCanvas("Canvas");
  // 540 x 960 pixels: one pixel is two reference units. A panel in the middle, and a sheet along the bottom
  // over buildings that reach below the view.
  struct Panel {
    const char* name;
    Rect reference;
  };
  const Panel panels[] = {{"middle", {240, 560, 600, 800}}, {"sheet", {0, 0, 1080, 900}}};
  for (const Panel& p : panels) {
    auto panel = canvas.Child(p.name).Anchors({0, 0}, {0, 0}).Pivot({0, 0}).Position(p.reference.position()).Size(p.reference.size());
    panel.AddImage("", Color(0.96f, 0.94f, 0.88f, 1));
    // Reference units to pixels: the middle panel {240, 560, 600, 800} becomes {120, 280, 300,
    // 400}.
    const Rect inside(p.reference.x / 2, p.reference.y / 2, p.reference.width / 2, p.reference.height / 2);
    panel.object()->SetActive(false);
    const PixelImage city = Render(540, 960, std::string("_city_") + p.name);
    EXPECT_EQ(renderer().stats().meshesCovered, 0);
    struct Case {
      const char* name;
      float alpha;
      bool covers;
    };
    // Even an alpha of 0.97 lets the scene show through, so no mesh may be left out then.
    for (const Case& c : {Case{"opaque", 1, true}, Case{"see-through", 0.97f, false}}) {
      panel.object()->GetComponent<ui::Image>()->SetColor(Color(0.96f, 0.94f, 0.88f, c.alpha));
      panel.object()->SetActive(true);
      const PixelImage covered = Render(540, 960, std::string("_") + p.name + "_" + c.name);
      EXPECT_EQ(renderer().stats().meshesCovered > 0, c.covers) << p.name << " " << c.name;
      int changed = 0;
      for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x)
          if (!inside.Contains({static_cast<float>(x), static_cast<float>(y)}) && city.AtScreen(x, y) != covered.AtScreen(x, y)) ++changed;
      EXPECT_EQ(changed, 0) << p.name << " " << c.name;
      if (c.covers) {
        const Vector2 middle = inside.center();
        EXPECT_EQ(covered.AtScreen(static_cast<int>(middle.x), static_cast<int>(middle.y)), Color32(Color(0.96f, 0.94f, 0.88f, 1)));
      }
    }
    panel.object()->SetActive(false);
  }
}

}  // namespace
}  // namespace eng::testing
